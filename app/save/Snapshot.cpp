#include "app/save/Snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

#include "app/codec/InputError.h"
#include "app/codec/JsonFieldReader.h"
#include "app/codec/JsonFieldWriter.h"
#include "app/codec/JsonValue.h"
#include "app/codec/ValueRanges.h"
#include "app/save/ScenePlaces.h"
#include "director/display.h"
#include "host/core/Behaviour.h"
#include "host/core/ComponentTypes.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/DistanceJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/PhysicsBudget.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"

namespace app {

using json = nlohmann::ordered_json;
using host::Component;
using host::Object;

namespace {

[[noreturn]] void fail(const std::string& what) { throw InputError(what); }

// Where a part of a copy sits in its template, by the template's names: a part keeps its place
// when the player renames it or a sibling of the same name is taken off.
std::string partPath(const Object& o, const Object& root) {
  const Object* from = root.madeFrom();
  const Object* original = o.madeFrom();
  for (const Object* x = original; from && x; x = x->parent())
    if (x == from) return pathBelow(*original, *from);
  return pathBelow(o, root);
}

// The same path written one way: "arm#0" and "arm" are one part.
std::string plainPath(const std::string& path);

std::string plainPath(const std::string& path) {
  std::string out;
  for (const std::string& segment : splitPath(path)) {
    auto [name, k] = splitNumbered(segment);
    out += (out.empty() ? "" : "/") + numbered(name, k);
  }
  return out;
}

// ---- Capture ----

class Capture {
 public:
  explicit Capture(host::World& world) : world_(world), places_(world) {
    for (size_t i = 0; i < places_.play.size(); ++i) playIndex_[places_.play[i]] = i;
    for (const auto& o : world.objects()) {
      owners_[o.get()] = {o.get(), nullptr};
      for (const auto& c : o->components()) owners_[c.get()] = {o.get(), c.get()};
    }
  }

  json document() {
    json doc{{"game", "stickbox"}, {"kind", "scene"}, {"version", kSceneVersion}};
    doc["world"] = worldState();
    json roots = json::array();
    for (Object* root : places_.play) roots.push_back(playRoot(*root));
    doc["objects"] = std::move(roots);
    return doc;
  }

 private:
  struct Owner {
    Object* object = nullptr;
    Component* component = nullptr;
  };

  json handle(const host::RefBase& r) {
    auto it = owners_.find(r.resolveSlot());
    if (it == owners_.end() || !it->second.object || it->second.object->isDestroyed())
      return nullptr;
    auto [o, c] = it->second;
    Object* root = o->root();
    json out = json::object();
    if (auto p = playIndex_.find(root); p != playIndex_.end()) {
      out["play"] = p->second;
      out["at"] = partPath(*o, *root);
    } else if (root->madeFrom()) {
      return nullptr;  // a copy not in play: one that never came to life
    } else {
      out["scene"] = places_.scenePath(*o);
    }
    if (c) out["c"] = componentId(*c);
    return out;
  }

  json fieldsOf(Component& c) {
    JsonFieldReader reader([this](const host::RefBase& r) { return handle(r); });
    c.fields(reader);
    return reader.result();
  }

  const json& templateFields(Component& c) {
    auto it = templateCache_.find(&c);
    if (it == templateCache_.end()) it = templateCache_.emplace(&c, fieldsOf(c)).first;
    return it->second;
  }

  json worldState() {
    host::Time& t = world_.time();
    json w{{"timeScale", floatJson(t.timeScale)}, {"fixedDeltaTime", floatJson(t.fixedDeltaTime)}};
    auto s = world_.random().state();
    w["random"] = {s[0], s[1], s[2], s[3]};
    if (host::Camera* cam = world_.mainCamera()) {
      host::Vec3 p = cam->object().position();
      w["camera"] = {{"position", {floatJson(p.x), floatJson(p.y), floatJson(p.z)}},
                     {"size", floatJson(cam->orthographicSize)}};
    }
    if (display* d = display::find(world_)) {
      json all = fieldsOf(*d);
      json kept = json::object();
      for (const char* name : kDisplayState)
        if (all.contains(name)) kept[name] = all[name];
      w["display"] = std::move(kept);
    }
    return w;
  }

  json playRoot(Object& root) {
    Object* from = root.madeFrom();
    json out{{"template", places_.scenePath(*from)}};
    double left = world_.destroyDelayLeft(&root);
    if (left >= 0) out["destroyIn"] = left;
    std::vector<Object*> all;
    gather(root, all);
    json parts = json::array();
    for (Object* o : all) parts.push_back(part(*o, root));
    out["parts"] = std::move(parts);
    out["ignores"] = ignores(all);
    return out;
  }

  static json vec3(host::Vec3 v) { return {floatJson(v.x), floatJson(v.y), floatJson(v.z)}; }

  json part(Object& o, Object& root) {
    Object* original = o.madeFrom();
    json p{{"at", partPath(o, root)},
           {"name", o.name()},
           {"tag", o.tag()},
           {"active", o.activeSelf()},
           {"position", vec3(o.localPosition())},
           {"angles", vec3(o.localEuler())},
           {"scale", vec3(o.localScale())}};
    if (Object* leader = o.leader()) {
      p["follow"] = handle(host::RefBase(leader));
      p["followOffset"] = {floatJson(o.followOffset().x), floatJson(o.followOffset().y)};
    }
    json comps = json::array();
    for (const auto& c : o.components()) comps.push_back(component(*c, original));
    p["components"] = std::move(comps);
    return p;
  }

  // Only what differs from the template's own component; a number that is not finite (an
  // unbreakable joint while the finger holds a stickman) stays as the template has it.
  json component(Component& c, Object* original) {
    json out{{"type", componentId(c)}};
    Component* same = original ? componentById(*original, componentId(c)) : nullptr;
    json mine = fieldsOf(c);
    json diff = json::object();
    const json* theirs = same ? &templateFields(*same) : nullptr;
    // A behaviour's creation callbacks may set its plain fields (a hot plate starts ready):
    // those are written even where they equal the template's, to have the last word.
    bool behaviour = dynamic_cast<host::Behaviour*>(&c) != nullptr;
    for (auto& [name, value] : mine.items()) {
      bool known = theirs && theirs->contains(name);
      bool plain = value.is_boolean() || value.is_number() || value.is_string();
      if (known && (*theirs)[name] == value && !(behaviour && plain)) continue;
      // Null is a handle to nothing, or a number that is not finite: only the first is kept.
      if (value.is_null() && (!known || (*theirs)[name].is_number())) continue;
      diff[name] = std::move(value);
    }
    out["fields"] = std::move(diff);
    if (auto* b = dynamic_cast<host::Behaviour*>(&c)) {
      out["enabled"] = b->enabled;
      out["started"] = b->hasStarted();
    }
    return out;
  }

  // Pairs of colliders of this root that ignore each other, by their place in the root's list
  // of colliders.
  json ignores(const std::vector<Object*>& all) {
    std::vector<host::Collider*> colliders;
    for (Object* o : all)
      for (host::Collider* c : o->getAll<host::Collider>()) colliders.push_back(c);
    std::unordered_map<const host::Collider*, size_t> index;
    for (size_t i = 0; i < colliders.size(); ++i) index[colliders[i]] = i;
    json pairs = json::array();
    for (size_t i = 0; i < colliders.size(); ++i)
      for (host::Collider* other : world_.physics().ignoredWith(colliders[i]))
        if (auto it = index.find(other); it != index.end() && it->second > i)
          pairs.push_back({i, it->second});
    return pairs;
  }

  host::World& world_;
  Places places_;
  std::unordered_map<const Object*, size_t> playIndex_;
  std::unordered_map<const host::Slotted*, Owner> owners_;
  std::unordered_map<const Component*, json> templateCache_;
};

// ---- Restore ----

const json& member(const json& o, const char* name) {
  if (!o.is_object() || !o.contains(name)) fail(std::string("'") + name + "' is missing");
  return o[name];
}

std::string text(const json& o, const char* name) {
  const json& v = member(o, name);
  if (!v.is_string()) fail(std::string("'") + name + "' is not a text");
  return v.get<std::string>();
}

// Every number a scene brings goes through checkedNumber, with the range `set` has for it.
float number(const json& o, const char* name, const host::Range& range) {
  try {
    return checkedNumber(member(o, name), range);
  } catch (const InputError& e) {
    fail(std::string("'") + name + "' " + e.what());
  }
}

host::Vec3 readVec3(const json& o, const char* name, const host::Range& range) {
  const json& v = member(o, name);
  if (!v.is_array() || v.size() != 3) fail(std::string("'") + name + "' takes three numbers");
  host::Vec3 out;
  float* parts[] = {&out.x, &out.y, &out.z};
  for (size_t i = 0; i < 3; ++i) {
    try {
      *parts[i] = checkedNumber(v[i], range);
    } catch (const InputError& e) {
      fail(std::string("'") + name + "' " + e.what());
    }
  }
  return out;
}

host::Vec2 readOffset(const json& p) {
  const json& v = member(p, "followOffset");
  if (!v.is_array() || v.size() != 2) fail("'followOffset' takes two numbers");
  try {
    return {checkedNumber(v[0], kPlaceRange), checkedNumber(v[1], kPlaceRange)};
  } catch (const InputError& e) {
    fail(std::string("'followOffset' ") + e.what());
  }
}

class Restore {
 public:
  explicit Restore(host::World& world)
      : world_(world), places_(world), firstId_(world.nextCreationIndex()) {}
  ~Restore() {
    if (committed_) return;
    for (const host::Ref<Object>& o : copies_) world_.removeDormant(o.get());
    world_.reuseCreationIndicesFrom(firstId_);  // a refused scene uses up no ids
  }

  /// Builds every object of the document aside, dormant, and checks everything the commit
  /// will read, so that the commit itself cannot fail.
  void build(json& doc) {
    json& objects = doc["objects"];
    if (!objects.is_array()) fail("'objects' is not a list");
    keepRopeLengths(objects);
    for (const json& root : objects) {
      std::string from = text(root, "template");
      Object* original = places_.sceneObject(from);
      if (!original) fail("there is no template '" + from + "'");
      Object* copy = world_.copyDormant(original);
      copies_.emplace_back(copy);
      partsByPath_.push_back(pathsOf(*copy));
    }
    host::PhysicsBudget budget;
    for (size_t i = 0; i < copies_.size(); ++i) {
      shape(i, objects[i]);
      addToBudget(i, objects[i]["parts"], budget);
    }
    if (std::string over = budget.overBudget(); !over.empty())
      fail("the scene is more than the physics can take: " + over);
    const json& w = member(doc, "world");
    checkClock(w);
    if (w.contains("display")) checkDisplay(member(w, "display"));
    worldState_ = w;
    doc_ = &doc;
  }

  /// Swaps the built copies in for the play, brings them to life and restores the rest.
  void commit() {
    committed_ = true;
    std::vector<Object*> copies;
    for (const host::Ref<Object>& o : copies_) copies.push_back(o.get());
    if (!swapPlayFor(world_, copies)) return;
    places_ = Places(world_);
    living_ = true;
    try {
      const json& objects = (*doc_)["objects"];
      for (size_t i = 0; i < copies.size(); ++i) comeToLife(i, objects[i]);
      restoreWorld();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "stickbox: the scene did not come back whole: %s\n", e.what());
    }
    for (Object* root : copies) {
      std::vector<Object*> all;
      gather(*root, all);
      for (Object* o : all) world_.forEachBehaviour(o, [](host::Behaviour& b) { b.onRestored(); });
    }
  }

 private:
  using PartsByPath = std::unordered_map<std::string, host::Ref<Object>>;

  // The parts of a fresh copy by their paths, named as in its template.
  static PartsByPath pathsOf(Object& copy) {
    std::vector<Object*> all;
    gather(copy, all);
    PartsByPath out;
    for (Object* o : all) out.emplace(pathBelow(*o, copy), host::Ref<Object>(o));
    return out;
  }

  Object* partOf(size_t copy, const std::string& at) const {
    auto it = partsByPath_[copy].find(plainPath(at));
    return it == partsByPath_[copy].end() ? nullptr : it->second.get();
  }

  // Handles were checked while the copies were built; one that has nothing left to point at by
  // the end of the frame (the scene object it named went meanwhile) points at nothing.
  void assign(host::HandleField& handle, const json& v) {
    try {
      assignChecked(handle, v);
    } catch (const InputError&) {
      if (!living_) throw;
      handle.ref.reset();
    }
  }

  void assignChecked(host::HandleField& handle, const json& v) {
    host::RefBase& ref = handle.ref;
    if (v.is_null()) {
      ref.reset();
      return;
    }
    if (!v.is_object()) fail("a handle is not in the form the game writes");
    Object* o = nullptr;
    if (v.contains("play")) {
      const json& p = v["play"];
      if (!p.is_number_unsigned() || p.get<size_t>() >= copies_.size())
        fail("a handle points at an object that is not in the scene");
      o = partOf(p.get<size_t>(), text(v, "at"));
    } else {
      o = places_.sceneObject(text(v, "scene"));
    }
    if (!o) fail("a handle points at a part that is not there");
    host::Slotted* target = o;
    if (v.contains("c")) {
      Component* c = componentById(*o, text(v, "c"));
      if (!c) fail("a handle points at a component that is not there");
      target = c;
    }
    // A handle takes only what its type holds: an object, or a component of its class.
    const host::HandleType& type = handle.type;
    bool component = v.contains("c");
    if (type.holds ? !component || !type.holds(*static_cast<Component*>(target)) : component)
      fail("a handle points at the wrong kind of thing");
    ref = host::RefBase(target);
  }

  // Every field was checked while the copies were built; at the end of the frame one that no
  // longer fits what its component holds now keeps what it has.
  void writeFields(Component& c, const json& fields) {
    if (!fields.is_object())
      fail("the fields of a " + std::string(c.typeName()) + " are not a set");
    for (auto& [name, value] : fields.items()) {
      JsonFieldWriter writer(
          name, value, world_.assets(),
          [this](host::HandleField& handle, const json& v) { assign(handle, v); });
      try {
        c.fields(writer);
      } catch (const InputError& e) {
        if (living_) continue;
        fail(std::string(c.typeName()) + "." + name + ": " + e.what());
      }
      if (!writer.wrote()) fail(std::string(c.typeName()) + " has no field '" + name + "'");
    }
  }

  // The parts of one copy as they were: parts the template has and the copy lost go, and so
  // do components; components the copy gained (a rope's joint and line) come; scale, active
  // flags and fields are set now; poses once the copy is alive.
  void shape(size_t index, const json& saved) {
    Object& copy = *copies_[index].get();
    const json& parts = member(saved, "parts");
    if (!parts.is_array() || parts.empty()) fail("an object has no parts");
    std::vector<Object*> kept;
    for (const json& p : parts) {
      Object* o = partOf(index, text(p, "at"));
      if (!o) fail("'" + text(p, "at") + "' is not a part of " + text(saved, "template"));
      if (std::find(kept.begin(), kept.end(), o) != kept.end())
        fail("'" + text(p, "at") + "' is listed twice in " + text(saved, "template"));
      if (kept.empty() ? o != &copy
                       : std::find(kept.begin(), kept.end(), o->parent()) == kept.end())
        fail("'" + text(p, "at") + "' comes before the part it hangs from");
      kept.push_back(o);
    }
    std::vector<Object*> all;
    gather(copy, all);
    for (Object* o : all)
      if (std::find(kept.begin(), kept.end(), o) == kept.end()) world_.removeDormant(o);
    std::erase_if(partsByPath_[index], [](const auto& entry) { return !entry.second.get(); });
    for (size_t i = 0; i < parts.size(); ++i) shapeComponents(*kept[i], parts[i]);
    for (size_t i = 0; i < parts.size(); ++i) shapePart(*kept[i], parts[i], i == 0);
    if (saved.contains("destroyIn")) number(saved, "destroyIn", kDelayRange);
    kept_.push_back(std::move(kept));
  }

  // Where the bodies of a copy will stand once its parts take their saved poses.
  void addToBudget(size_t index, const json& parts, host::PhysicsBudget& budget) const {
    std::vector<host::PhysicsBudget::LocalPose> poses;
    for (const json& p : parts)
      poses.push_back({readVec3(p, "position", kPlaceRange), readVec3(p, "angles", kTurnRange),
                       readVec3(p, "scale", kScaleRange), p["active"].get<bool>()});
    budget.addCopy(kept_[index], poses, index + 1);
  }

  void shapeComponents(Object& o, const json& p) {
    const json& comps = member(p, "components");
    if (!comps.is_array()) fail("'components' is not a list");
    std::vector<Component*> kept;
    for (const json& c : comps) {
      std::string id = text(c, "type");
      Component* have = componentById(o, id);
      if (!have) {
        std::unique_ptr<Component> made = host::makeComponent(splitNumbered(id).first);
        if (!made) fail("there is no kind of component called '" + id + "'");
        have = made.get();
        o.attachComponent(std::move(made));
        if (componentId(*have) != id) fail("the components of '" + o.name() + "' are out of order");
      }
      if (std::find(kept.begin(), kept.end(), have) != kept.end())
        fail("'" + id + "' is listed twice on '" + o.name() + "'");
      kept.push_back(have);
    }
    std::vector<Component*> now;
    for (const auto& c : o.components()) now.push_back(c.get());
    for (Component* c : now)
      if (std::find(kept.begin(), kept.end(), c) == kept.end()) world_.removeDormant(c);
  }

  void shapePart(Object& o, const json& p, bool isRoot) {
    o.setName(text(p, "name"));
    std::string tag = text(p, "tag");
    if (tag != o.tag()) o.setTag(tag);
    // The game itself shrinks a health bar to 0 and flattens z, under the floor `set` has.
    o.setLocalScale(readVec3(p, "scale", kScaleRange));
    host::Vec3 position = readVec3(p, "position", kPlaceRange);
    host::Vec3 angles = readVec3(p, "angles", kTurnRange);
    if (isRoot) {
      o.setLocalPosition(position);
      o.setLocalEuler(angles);
    }
    const json& active = member(p, "active");
    if (!active.is_boolean()) fail("'active' is not true or false");
    if (!isRoot) o.setActive(active.get<bool>());
    for (const json& c : p["components"]) {
      Component* comp = componentById(o, text(c, "type"));
      writeFields(*comp, member(c, "fields"));
      if (auto* b = dynamic_cast<host::Behaviour*>(comp)) {
        if (c.contains("enabled") && c["enabled"].is_boolean()) b->enabled = c["enabled"];
      }
    }
    if (p.contains("follow")) {
      host::Ref<Object> leader;
      host::HandleField h{leader, host::handleTypeOf<Object>()};
      assign(h, p["follow"]);
      readOffset(p);
    }
  }

  // A rope keeps its length: it is joined again with the length it had, not the distance its
  // ends happen to be at when both have come back.
  static void keepRopeLengths(json& objects) {
    for (json& root : objects) {
      if (!root.is_object() || !root.contains("parts") || !root["parts"].is_array()) continue;
      for (json& p : root["parts"]) {
        if (!p.is_object() || !p.contains("components") || !p["components"].is_array()) continue;
        for (json& c : p["components"])
          if (c.is_object() && c.contains("type") && c["type"].is_string() &&
              splitNumbered(c["type"].get<std::string>()).first == "distance" &&
              c.contains("fields") && c["fields"].is_object())
            c["fields"]["autoConfigureDistance"] = false;
      }
    }
  }

  void checkDisplay(const json& saved) {
    if (display* d = display::find(world_))
      checkDisplayOn(*d, [&](Component& scratch) { writeFields(scratch, saved); });
  }

  // The clock and the camera must be ones the game can run with: the ranges `set` has.
  static void checkClock(const json& w) {
    number(w, "timeScale", kTimeScaleRange);
    number(w, "fixedDeltaTime", kStepLengthRange);
    if (w.contains("camera")) {
      readVec3(member(w, "camera"), "position", kPlaceRange);
      number(member(w, "camera"), "size", kCameraSizeRange);
    }
  }

  void comeToLife(size_t index, const json& saved) {
    Object& root = *copies_[index].get();
    const json& parts = saved["parts"];
    const std::vector<Object*>& kept = kept_[index];
    bool active = parts[0]["active"].get<bool>();
    root.setActive(true);  // bodies and joints are made here, the parts still as the template
    for (size_t i = 1; i < parts.size(); ++i) {
      kept[i]->setLocalPosition(readVec3(parts[i], "position", kPlaceRange));
      kept[i]->setLocalEuler(readVec3(parts[i], "angles", kTurnRange));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      for (const json& c : parts[i]["components"]) {
        Component* comp = componentById(*kept[i], c["type"]);
        if (!comp) continue;
        // Coming to life has its say (creation callbacks set fields; a body's velocity is that
        // of its centre of mass, which its shapes moved as they came): the saved fields have
        // the last word.
        writeFields(*comp, c["fields"]);
        if (auto* b = dynamic_cast<host::Behaviour*>(comp))
          if (c.contains("started") && c["started"].is_boolean()) b->setStarted(c["started"]);
      }
      if (parts[i].contains("follow")) {
        host::Ref<Object> leader;
        host::HandleField h{leader, host::handleTypeOf<Object>()};
        assign(h, parts[i]["follow"]);
        kept[i]->follow(leader.get(), readOffset(parts[i]));
      }
    }
    restoreIgnores(kept, saved);
    if (!active) root.setActive(false);
    if (saved.contains("destroyIn")) world_.destroy(&root, number(saved, "destroyIn", kDelayRange));
  }

  void restoreIgnores(const std::vector<Object*>& kept, const json& saved) {
    std::vector<host::Collider*> colliders;
    for (Object* o : kept)
      for (host::Collider* c : o->getAll<host::Collider>()) colliders.push_back(c);
    if (!saved.contains("ignores") || !saved["ignores"].is_array()) return;
    for (const json& pair : saved["ignores"]) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned() ||
          !pair[1].is_number_unsigned())
        continue;
      size_t a = pair[0], b = pair[1];
      if (a < colliders.size() && b < colliders.size())
        world_.physics().ignoreCollision(colliders[a], colliders[b]);
    }
  }

  void restoreWorld() {
    const json& w = worldState_;
    host::Time& t = world_.time();
    t.timeScale = number(w, "timeScale", kTimeScaleRange);
    t.fixedDeltaTime = number(w, "fixedDeltaTime", kStepLengthRange);
    if (w.contains("random") && w["random"].is_array() && w["random"].size() == 4) {
      std::array<uint32_t, 4> s{};
      for (size_t i = 0; i < 4; ++i)
        s[i] = w["random"][i].is_number_unsigned() ? w["random"][i].get<uint32_t>() : 1;
      if (s[0] | s[1] | s[2] | s[3]) world_.random().setState(s);
    }
    if (host::Camera* cam = world_.mainCamera(); cam && w.contains("camera")) {
      cam->object().setPosition(readVec3(w["camera"], "position", kPlaceRange));
      cam->orthographicSize = number(w["camera"], "size", kCameraSizeRange);
    }
    display* d = display::find(world_);
    if (!d || !w.contains("display")) return;
    writeFields(*d, w["display"]);
    settleDisplay(world_, *d);
  }

  host::World& world_;
  Places places_;
  uint64_t firstId_;
  std::vector<host::Ref<Object>> copies_;
  std::vector<PartsByPath> partsByPath_;
  std::vector<std::vector<Object*>> kept_;  ///< the parts of each copy, as the document lists them
  json worldState_;
  const json* doc_ = nullptr;
  bool committed_ = false;
  bool living_ = false;  ///< the commit has begun: what fails now is left as it is
};

}  // namespace

json captureScene(host::World& world) { return Capture(world).document(); }

bool restoreScene(host::World& world, const json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("objects") || !doc.contains("world")) {
    error = "the scene is not in the form the game writes";
    return false;
  }
  auto restore = std::make_shared<Restore>(world);
  auto kept = std::make_shared<json>(doc);
  try {
    restore->build(*kept);
  } catch (const InputError& e) {
    error = e.what();
    return false;
  } catch (const nlohmann::json::exception& e) {
    error = std::string("the scene is not in the form the game writes (") + e.what() + ")";
    return false;
  }
  world.atFrameEnd([restore, kept] { restore->commit(); });
  return true;
}

}  // namespace app
