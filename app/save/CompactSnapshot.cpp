#include "app/save/CompactSnapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "app/codec/BinaryFields.h"
#include "app/codec/ChangedFieldReader.h"
#include "app/codec/InputError.h"
#include "app/codec/ValueRanges.h"
#include "app/save/KeptCopies.h"
#include "app/save/ScenePlaces.h"
#include "app/save/SnapshotForm.h"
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

namespace app {

using host::Component;
using host::Object;

namespace {

using namespace snapshot_form;

// Texts, each kept once: names, tags, paths, pictures' and clips' names, text fields.
class TextTable {
 public:
  std::uint32_t id(std::string_view s) {
    auto it = ids_.find(s);
    if (it != ids_.end()) return it->second;
    texts_.emplace_back(s);
    std::uint32_t id = static_cast<std::uint32_t>(texts_.size() - 1);
    ids_.emplace(texts_.back(), id);
    return id;
  }
  const std::string& at(std::uint64_t id) const { return texts_[id]; }
  void write(ByteWriter& out) const {
    out.varint(texts_.size());
    for (const std::string& t : texts_) out.text(t);
  }

 private:
  std::deque<std::string> texts_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
};

// ---- Taking one ----

class Take : public HandleWriter {
 public:
  explicit Take(host::World& world) : HandleWriter(places_), world_(world), places_(world) {
    textId_ = [this](std::string_view s) { return texts_.id(s); };
    textAt_ = [this](std::uint64_t id) { return texts_.at(id); };
    writeHandle_ = [this](const host::RefBase& r, ByteWriter& out) { write(r, out); };
    roots_.reserve(places_.play.size());
    body_.reserve(places_.play.size() * 1024 + 4096);  // a stickman takes about 800 bytes
    for (size_t r = 0; r < places_.play.size(); ++r) placeParts(r);
    placeBySlot();
  }

  SnapshotBytes bytes() {
    worldState();
    body_.varint(places_.play.size());
    for (size_t r = 0; r < places_.play.size(); ++r) playRoot(r);
    ByteWriter out;
    out.reserve(body_.size() + 4096);  // the tables at the front take a few KB
    out.append(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic);
    out.varint(kSnapshotVersion);
    texts_.write(out);
    out.varint(kinds_.size());
    for (const auto& kind : kinds_) {
      const Kind& k = *kind;
      out.text(k.type);
      out.varint(k.fields.names.size());
      for (const char* name : k.fields.names) out.text(name);
    }
    out.append(body_.bytes().data(), body_.size());
    return std::move(out.bytes());
  }

 private:
  struct Kind {
    const char* type;
    bool behaviour;
    FieldNames fields;
  };
  /// A component of a template's part, as its copies' components of the same class and place
  /// are written against it.
  struct TemplateComp {
    const std::type_info* cls;
    Component* comp;
    std::uint32_t same;
    std::uint32_t kind = kNone;
    const FieldsRead* read = nullptr;  ///< read when a copy first needs it
  };
  using TemplateComps = std::vector<std::vector<TemplateComp>>;  ///< by the part's place
  struct Root {
    CopyParts copy;
    const TemplateParts* from = nullptr;
    TemplateComps* comps = nullptr;
  };
  /// Where a part of a copy in play stands, by its slot: no lookup in a map for each handle.
  struct Placed {
    const Object* part = nullptr;
    Where where{};
  };

  void placeParts(size_t r) {
    Root& root = roots_.emplace_back();
    root.from = &templateParts_.of(*places_.play[r]->madeFrom());
    TemplateComps& comps = templateComps_[root.from];
    if (comps.empty()) comps.resize(root.from->order.size());
    root.comps = &comps;
    snapshot_form::placeParts(*places_.play[r], *root.from, root.copy);
  }

  bool slotted(const Object& part) const {
    return part.slotIndex() != 0 && part.slots() == &world_.slots();
  }

  void placeBySlot() {
    std::uint32_t most = 0;
    for (const Root& root : roots_)
      for (const Object* part : root.copy.parts)
        if (slotted(*part)) most = std::max(most, part->slotIndex());
    bySlot_.resize(most + 1);
    for (size_t r = 0; r < roots_.size(); ++r) {
      const CopyParts& copy = roots_[r].copy;
      for (size_t i = 0; i < copy.parts.size(); ++i) {
        Where w{static_cast<std::uint32_t>(r), copy.places[i]};
        if (slotted(*copy.parts[i]))
          bySlot_[copy.parts[i]->slotIndex()] = {copy.parts[i], w};
        else
          unslotted_[copy.parts[i]] = w;
      }
    }
  }

  const Where* whereOf(const Object& o) const override {
    std::uint32_t slot = o.slotIndex();
    if (slot != 0 && slot < bySlot_.size() && bySlot_[slot].part == &o) return &bySlot_[slot].where;
    if (unslotted_.empty()) return nullptr;
    auto it = unslotted_.find(&o);
    return it == unslotted_.end() ? nullptr : &it->second;
  }
  std::uint32_t kindId(const Component& c) override { return kindOf(c); }
  std::uint32_t textId(std::string_view text) override { return texts_.id(text); }

  // Kinds are told apart by class, which costs no lookup of the kind's name; the game has a few
  // dozen classes of component, so a short search beats a hash.
  std::uint32_t kindOf(const Component& c) {
    const std::type_info* cls = &typeid(c);
    if (cls == lastClass_) return lastKind_;
    for (const auto& [known, id] : kindIds_)
      if (known == cls) {
        lastClass_ = cls;
        return lastKind_ = id;
      }
    const char* type = c.typeName();
    std::uint32_t id = static_cast<std::uint32_t>(kinds_.size());
    for (size_t i = 0; i < kinds_.size(); ++i)
      if (std::strcmp(kinds_[i]->type, type) == 0) id = static_cast<std::uint32_t>(i);
    if (id == kinds_.size())
      kinds_.push_back(std::make_unique<Kind>(
          Kind{type, dynamic_cast<const host::Behaviour*>(&c) != nullptr, {}}));
    kindIds_.emplace_back(cls, id);
    return id;
  }

  void read(Component& c, std::uint32_t kind, FieldsRead& into) {
    into.bytes.bytes().clear();
    into.spans.clear();
    BinaryFieldReader reader(kinds_[kind]->fields, textId_, writeHandle_, into.bytes, into.spans);
    c.fields(reader);
  }

  const FieldsRead& templateFields(Component& c) {
    auto it = templateFields_.find(&c);
    if (it == templateFields_.end()) {
      it = templateFields_.emplace(&c, std::make_unique<FieldsRead>()).first;
      it->second->spans.reserve(16);
      it->second->bytes.reserve(128);
      readingTemplate_ = roots_[currentRoot_].from;
      read(c, kindOf(c), *it->second);
      readingTemplate_ = nullptr;
      pointAtTexts(*it->second);
    }
    return *it->second;
  }

  // Each text field's span points at the text in the table, which stays put while the take
  // goes on.
  void pointAtTexts(FieldsRead& read) const {
    for (FieldSpan& s : read.spans) {
      const std::uint8_t* at = read.bytes.bytes().data() + s.begin;
      if (!s.plain || at[0] != static_cast<std::uint8_t>(ValueTag::text)) continue;
      ByteReader id(at + 1, s.end - s.begin - 1);
      s.value = &texts_.at(id.varint());
    }
  }

  // Only what differs from the template's own component; a number that is not finite (an
  // unbreakable joint while the finger holds a stickman) stays as the template has it. A
  // behaviour's creation callbacks may set its plain fields (a hot plate starts ready): those
  // are written even where they equal the template's, to have the last word.
  void fieldsOf(Component& c, std::uint32_t kind, const FieldsRead* theirs,
                bool (*keep)(const char*) = nullptr) {
    countAt_ = body_.size();
    body_.varint(0);  // a place for the count, filled in below
    Kind& k = *kinds_[kind];
    changed_.start(k.fields, theirs, k.behaviour, keep);
    c.fields(changed_);
    setCount(changed_.written());
  }

  // The count went in as one byte; a larger one takes more.
  void setCount(size_t count) {
    if (count < 0x80) {
      body_.bytes()[countAt_] = static_cast<std::uint8_t>(count);
      return;
    }
    ByteWriter n;
    n.varint(count);
    auto& b = body_.bytes();
    b.erase(b.begin() + countAt_);
    b.insert(b.begin() + countAt_, n.bytes().begin(), n.bytes().end());
  }

  void worldState() {
    host::Time& t = world_.time();
    body_.f32(t.timeScale);
    body_.f32(t.fixedDeltaTime);
    for (std::uint32_t s : world_.random().state()) body_.varint(s);
    host::Camera* cam = world_.mainCamera();
    body_.byte(cam != nullptr);
    if (cam) {
      body_.vec3(cam->object().position());
      body_.f32(cam->orthographicSize);
    }
    display* d = display::find(world_);
    body_.byte(d != nullptr);
    currentRoot_ = kNone;
    if (d) fieldsOf(*d, kindOf(*d), nullptr, &isDisplayState);
  }

  void playRoot(size_t r) {
    currentRoot_ = static_cast<std::uint32_t>(r);
    const Root& root = roots_[r];
    body_.varint(texts_.id(places_.scenePath(*root.from->order[0])));
    body_.varint(root.copy.parts[0]->creationIndex());
    double left = world_.destroyDelayLeft(root.copy.parts[0]);
    body_.byte(left >= 0);
    if (left >= 0) body_.raw(left);
    body_.varint(root.copy.parts.size());
    for (size_t i = 0; i < root.copy.parts.size(); ++i) part(root, i);
    ignores(root.copy.parts);
  }

  // Names and tags are a few letters long: two loads of eight (or four) that may overlap beat
  // a call to memcmp.
  template <class Word>
  static bool sameEnds(const char* a, const char* b, size_t n) {
    Word x[2], y[2];
    std::memcpy(&x[0], a, sizeof(Word));
    std::memcpy(&y[0], b, sizeof(Word));
    std::memcpy(&x[1], a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&y[1], b + n - sizeof(Word), sizeof(Word));
    return x[0] == y[0] && x[1] == y[1];
  }
  static bool sameText(const std::string& a, const std::string& b) {
    size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return a == b;
    if (n >= 8) return sameEnds<std::uint64_t>(a.data(), b.data(), n);
    if (n >= 4) return sameEnds<std::uint32_t>(a.data(), b.data(), n);
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

  // The pose as nine numbers, each written only where it differs from the template's part.
  void pose(const Object& o, const Object* original) {
    host::Vec3 mine[3] = {o.localPosition(), o.localEuler(), o.localScale()};
    host::Vec3 theirs[3];
    if (original)
      theirs[0] = original->localPosition(), theirs[1] = original->localEuler(),
      theirs[2] = original->localScale();
    std::uint32_t numbers[9], others[9];  // bit for bit
    std::memcpy(numbers, mine, sizeof numbers);
    std::memcpy(others, theirs, sizeof others);
    std::uint32_t mask = original ? 0 : 0x1ff;
    for (int i = 0; i < 9; ++i) mask |= static_cast<std::uint32_t>(numbers[i] != others[i]) << i;
    std::uint8_t out[2 + sizeof numbers];  // the mask takes at most two bytes
    size_t n = encodeVarint(mask, out);
    for (int i = 0; i < 9; ++i)
      if (mask & (1u << i)) {
        std::memcpy(out + n, &numbers[i], sizeof(std::uint32_t));
        n += sizeof(std::uint32_t);
      }
    body_.append(out, n);
  }

  // The components of a template's part, gathered the first time a copy's part needs them.
  std::vector<TemplateComp>& templateComps(const Root& root, std::uint32_t place,
                                           Object& original) {
    std::vector<TemplateComp>& comps = (*root.comps)[place];
    if (comps.empty() && !original.components().empty())
      for (const auto& c : original.components())
        comps.push_back({&typeid(*c), c.get(), static_cast<std::uint32_t>(sameClassBefore(*c))});
    return comps;
  }

  void part(const Root& root, size_t i) {
    Object& o = *root.copy.parts[i];
    Object* original = root.copy.originals[i];
    std::uint32_t place = root.copy.places[i];
    body_.varint(place);
    Object* leader = o.leader();
    bool renamed = !original || !sameText(o.name(), original->name());
    bool retagged = !original || !sameText(o.tag(), original->tag());
    body_.byte((o.activeSelf() ? kActive : 0) | (leader ? kFollows : 0) | (renamed ? kRenamed : 0) |
               (retagged ? kRetagged : 0));
    if (renamed) body_.varint(texts_.id(o.name()));
    if (retagged) body_.varint(texts_.id(o.tag()));
    pose(o, original);
    if (leader) {
      write(host::RefBase(leader), body_);
      body_.vec2(o.followOffset());
    }
    body_.varint(o.components().size());
    std::vector<TemplateComp>* theirs = original ? &templateComps(root, place, *original) : nullptr;
    // While the part's components are of the classes its template part's are, in the same order,
    // each is written against the template's component at its place.
    bool asTemplate = theirs != nullptr;
    for (size_t j = 0; j < o.components().size(); ++j) {
      Component* c = o.components()[j].get();
      asTemplate = asTemplate && j < theirs->size() && (*theirs)[j].cls == &typeid(*c);
      std::uint32_t kind;
      size_t same;
      const FieldsRead* their;
      if (asTemplate) {
        TemplateComp& t = (*theirs)[j];
        if (t.kind == kNone) t.kind = kindOf(*c);
        if (!t.read) t.read = &templateFields(*t.comp);
        kind = t.kind;
        same = t.same;
        their = t.read;
      } else {
        kind = kindOf(*c);
        same = sameClassBefore(*c);
        Component* sameThere = original ? sameInTemplate(*original, *c, same) : nullptr;
        their = sameThere ? &templateFields(*sameThere) : nullptr;
      }
      body_.varint(kind);
      body_.varint(same);
      std::uint8_t flags = 0;
      if (kinds_[kind]->behaviour) {
        auto* b = static_cast<host::Behaviour*>(c);
        flags = kBehaviour | (b->enabled ? kEnabled : 0) | (b->hasStarted() ? kStarted : 0);
      }
      body_.byte(flags);
      fieldsOf(*c, kind, their);
    }
  }

  // Pairs of colliders of this root that ignore each other, by their place in the root's list
  // of colliders: one bit a pair (a stickman's parts all ignore each other), or a list of the
  // pairs where that is shorter.
  void ignores(const std::vector<Object*>& parts) {
    collidersOf(parts, ignored_.colliders);
    if (oneGroup(ignored_.colliders) && ignored_.colliders.size() > 1) {
      allIgnored(ignored_.colliders.size());
      return;
    }
    ignoredPairs(world_, parts, ignored_);
    const auto& pairs = ignored_.pairs;
    size_t n = ignored_.colliders.size();
    size_t bits = n * (n - (n > 0)) / 2;
    if ((bits + 7) / 8 < 2 * pairs.size()) {
      body_.byte(kPairBits);
      body_.varint(n);
      std::vector<std::uint8_t>& set = body_.bytes();
      size_t at = set.size();
      set.resize(at + (bits + 7) / 8, 0);
      for (auto [a, b] : pairs) {
        size_t bit = pairBit(a, b, n);
        set[at + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
      }
      return;
    }
    body_.byte(kPairList);
    body_.varint(pairs.size());
    for (auto [a, b] : pairs) {
      body_.varint(a);
      body_.varint(b);
    }
  }

  // Every pair of n colliders ignores the other: all the bits of the pairs.
  void allIgnored(size_t n) {
    body_.byte(kPairBits);
    body_.varint(n);
    size_t bits = n * (n - 1) / 2;
    for (size_t i = 0; i < bits / 8; ++i) body_.byte(0xff);
    if (bits % 8) body_.byte(static_cast<std::uint8_t>((1u << (bits % 8)) - 1));
  }

  host::World& world_;
  Places places_;
  std::vector<Root> roots_;
  TemplatePartsCache templateParts_;
  IgnoredPairs ignored_;
  std::vector<Placed> bySlot_;
  std::unordered_map<const Object*, Where> unslotted_;
  std::unordered_map<const TemplateParts*, TemplateComps> templateComps_;
  TextTable texts_;
  std::vector<std::unique_ptr<Kind>> kinds_;  // a reader holds on to its kind while others join
  std::vector<std::pair<const std::type_info*, std::uint32_t>> kindIds_;
  const std::type_info* lastClass_ = nullptr;
  std::uint32_t lastKind_ = 0;
  BinaryFieldReader::TextId textId_;
  BinaryFieldReader::WriteHandle writeHandle_;
  ChangedFieldReader::TextAt textAt_;
  std::unordered_map<const Component*, std::unique_ptr<FieldsRead>> templateFields_;
  ByteWriter body_;
  ChangedFieldReader changed_{textId_, textAt_, writeHandle_, body_};
  size_t countAt_ = 0;
};

// ---- Bringing one back ----

class Bring {
 public:
  Bring(host::World& world, std::shared_ptr<const SnapshotBytes> bytes)
      : world_(world),
        places_(world),
        bytes_(std::move(bytes)),
        firstId_(world.nextCreationIndex()) {
    textAt_ = [this](std::uint64_t id) { return std::string_view(d_.text(id)); };
    assign_ = [this](host::HandleField& h, ByteReader& in) { assign(h, in); };
  }
  ~Bring() {
    if (committed_) return;
    for (const host::Ref<Object>& o : copies_) world_.removeDormant(o.get());
    world_.reuseCreationIndicesFrom(firstId_);  // a refused snapshot uses up no ids
  }

  /// Keeps the copies in play that already stand as the snapshot has them, builds every other
  /// one aside, dormant, and checks the rest.
  void build() {
    decode(bytes_->data(), bytes_->size(), kSnapshotVersion, kMostSnapshotObjects, d_);
    for (const Decoded::Root& r : d_.roots) {
      Object* original = places_.sceneObject(d_.text(r.from));
      if (!original) fail("there is no template '" + d_.text(r.from) + "'");
      templates_.push_back(original);
    }
    kept_.assign(d_.parts.size(), nullptr);
    poses_.resize(d_.parts.size());
    keptComps_.assign(d_.comps.size(), nullptr);
    byPlace_.resize(d_.roots.size());
    keptCopies_ = findKeptCopies(world_, d_, places_, templates_);
    for (size_t r = 0; r < d_.roots.size(); ++r) {
      Object* live = keptCopies_[r].live;
      copies_.emplace_back(live ? live : world_.copyDormant(templates_[r]));
      if (live)
        keep(r);
      else
        shape(r);
    }
    for (size_t r = 0; r < d_.roots.size(); ++r) {
      currentRoot_ = static_cast<std::uint32_t>(r);
      const Decoded::Root& root = d_.roots[r];
      for (std::uint32_t i = 0; i < root.partCount; ++i)
        if (keptCopies_[r].live)
          checkPose(root.firstPart + i);
        else
          shapePart(root.firstPart + i, i == 0);
    }
    currentRoot_ = kNone;
    checkBudget();
    checkWorld();
  }

  /// Swaps the built copies in for the play beside the kept ones, brings them to life, moves
  /// the kept ones where the snapshot has them and restores the rest.
  void commit() {
    committed_ = true;
    for (size_t r = 0; r < copies_.size(); ++r)
      if (keptCopies_[r].live && !keptWhole(r)) buildLate(r);
    std::vector<Object*> copies;
    for (const host::Ref<Object>& o : copies_) copies.push_back(o.get());
    if (!swapPlayFor(world_, copies)) return;
    places_ = Places(world_);
    for (size_t r = 0; r < copies_.size(); ++r)
      if (keptCopies_[r].live)
        settleKept(r);
      else
        comeToLife(r);
    currentRoot_ = kNone;
    restoreWorld();
    for (size_t r = 0; r < copies_.size(); ++r) {
      if (keptCopies_[r].live) continue;
      std::vector<Object*> all;
      gather(*copies[r], all);
      for (Object* o : all) world_.forEachBehaviour(o, [](host::Behaviour& b) { b.onRestored(); });
    }
  }

 private:
  Object* partAt(std::uint64_t root, std::uint64_t place) {
    if (root >= byPlace_.size() || place >= byPlace_[root].size() || !byPlace_[root][place])
      fail("a handle points at a part that is not there");
    return byPlace_[root][place];
  }

  Component* componentRef(Object& o, ByteReader& in) {
    std::uint64_t kind = in.varint();
    if (kind == 0) return nullptr;
    std::uint64_t same = in.varint();
    if (kind > d_.kinds.size()) fail("a handle points at a component of no kind");
    Component* c = componentOfKind(o, d_.kinds[kind - 1].type.c_str(), same);
    if (!c) fail("a handle points at a component that is not there");
    return c;
  }

  void assign(host::HandleField& handle, ByteReader& in) {
    host::RefBase& ref = handle.ref;
    std::uint8_t kind = in.byte();
    host::Slotted* target = nullptr;
    Component* component = nullptr;
    if (kind == kInPlay || kind == kSameCopy) {
      std::uint64_t root = kind == kInPlay ? in.varint() : currentRoot_;
      if (root >= copies_.size()) fail("a handle points at an object that is not in the scene");
      Object* o = partAt(root, in.varint());
      component = componentRef(*o, in);
      target = component ? static_cast<host::Slotted*>(component) : o;
    } else if (kind == kInScene) {
      std::uint64_t path = in.varint(), comp = in.varint();
      if (path == 0) {
        ref.reset();
        return;
      }
      Object* o = places_.sceneObject(d_.text(path - 1));
      if (!o) fail("a handle points at a part that is not there");
      target = o;
      if (comp > 0) {
        auto [type, k] = splitNumbered(d_.text(comp - 1));
        component = componentOfKind(*o, type.c_str(), k);
        if (!component) fail("a handle points at a component that is not there");
        target = component;
      }
    } else {
      fail("a handle is not in the form the game writes");
    }
    // A handle takes only what its type holds: an object, or a component of its class.
    const host::HandleType& type = handle.type;
    if (type.holds ? !component || !type.holds(*component) : component != nullptr)
      fail("a handle points at the wrong kind of thing");
    ref = host::RefBase(target);
  }

  void writeFields(Component& c, std::uint32_t first, std::uint32_t count, bool rope = false) {
    BinaryFieldWriter writer(d_.fields.data() + first, count, world_.assets(), textAt_, assign_);
    try {
      c.fields(writer);
    } catch (const InputError& e) {
      fail(std::string(c.typeName()) + ": " + e.what());
    }
    if (writer.unwritten() > 0)
      fail(std::string(c.typeName()) + " has no field '" + writer.firstUnwritten() + "'");
    // A rope keeps its length: it is joined again with the length it had, not the distance its
    // ends happen to be at when both have come back.
    if (rope)
      if (auto* joint = dynamic_cast<host::DistanceJoint*>(&c))
        joint->autoConfigureDistance = false;
  }

  // The parts of one copy as they were: parts the template has and the copy lost go, and so
  // do components; components the copy gained (a rope's joint and line) come. Each part's pose
  // is the template's where the snapshot does not say otherwise.
  void shape(size_t r) {
    const Decoded::Root& root = d_.roots[r];
    Object& copy = *copies_[r].get();
    std::vector<Object*> order;
    gather(copy, order);
    std::vector<Object*>& byPlace = byPlace_[r];
    byPlace.assign(order.size(), nullptr);
    for (std::uint32_t i = 0; i < root.partCount; ++i) {
      const Decoded::Part& p = d_.parts[root.firstPart + i];
      if (p.place >= order.size() || (i == 0) != (p.place == 0) || byPlace[p.place])
        fail("a part of a " + d_.text(root.from) + " is not one its template has");
      byPlace[p.place] = order[p.place];
      kept_[root.firstPart + i] = order[p.place];
      poseOf(*order[p.place], p, poses_[root.firstPart + i]);
    }
    auto kept = [&](const Object* o) {
      return std::find(byPlace.begin(), byPlace.end(), o) != byPlace.end();
    };
    for (std::uint32_t i = 1; i < root.partCount; ++i)
      if (!kept(kept_[root.firstPart + i]->parent()))
        fail("a part of a " + d_.text(root.from) + " has lost the part it hangs from");
    // Children before their parents, so that nothing is visited after it went.
    for (auto o = order.rbegin(); o != order.rend(); ++o)
      if (!kept(*o)) world_.removeDormant(*o);
    for (std::uint32_t i = 0; i < root.partCount; ++i) shapeComponents(root.firstPart + i);
  }

  struct Pose {
    host::Vec3 position, angles, scale;
  };

  static void poseOf(const Object& o, const Decoded::Part& p, Pose& out) {
    float numbers[9];
    host::Vec3 now[3] = {o.localPosition(), o.localEuler(), o.localScale()};
    std::memcpy(numbers, now, sizeof numbers);
    for (int i = 0, k = 0; i < 9; ++i)
      if (p.poseMask & (1u << i)) numbers[i] = p.pose[k++];
    std::memcpy(&out, numbers, sizeof numbers);
  }

  void shapeComponents(std::uint32_t at) {
    Object& o = *kept_[at];
    const Decoded::Part& p = d_.parts[at];
    for (std::uint32_t i = 0; i < p.compCount; ++i) {
      const Decoded::Comp& c = d_.comps[p.firstComp + i];
      const std::string& type = d_.kinds[c.kind].type;
      Component* have = componentOfKind(o, type.c_str(), c.same);
      if (!have) {
        std::unique_ptr<Component> made = host::makeComponent(type);
        if (!made) fail("there is no kind of component called '" + type + "'");
        have = made.get();
        o.attachComponent(std::move(made));
        if (sameKindBefore(*have) != c.same)
          fail("the components of '" + o.name() + "' are out of order");
      }
      keptComps_[p.firstComp + i] = have;
    }
    std::vector<Component*> now;
    for (const auto& c : o.components()) now.push_back(c.get());
    auto begin = keptComps_.begin() + p.firstComp, end = begin + p.compCount;
    for (Component* c : now)
      if (std::find(begin, end, c) == end) world_.removeDormant(c);
  }

  void checkPose(std::uint32_t at) {
    const Pose& pose = poses_[at];
    checked(pose.position, kPlaceRange, "position");
    checked(pose.angles, kTurnRange, "angles");
    checked(pose.scale, kScaleRange, "scale");
    const Decoded::Part& p = d_.parts[at];
    checked(p.followOffset.x, kPlaceRange, "followOffset");
    checked(p.followOffset.y, kPlaceRange, "followOffset");
  }

  // Scale, name, tag, active flags and fields are set now; poses once the copy is alive.
  void shapePart(std::uint32_t at, bool isRoot) {
    checkPose(at);
    Object& o = *kept_[at];
    const Decoded::Part& p = d_.parts[at];
    const Pose& pose = poses_[at];
    if (p.name != kNone) o.setName(d_.text(p.name));
    if (p.tag != kNone && d_.text(p.tag) != o.tag()) o.setTag(d_.text(p.tag));
    o.setLocalScale(pose.scale);
    if (isRoot) {
      o.setLocalPosition(pose.position);
      o.setLocalEuler(pose.angles);
    } else {
      o.setActive(p.flags & kActive);
    }
    for (std::uint32_t i = 0; i < p.compCount; ++i) {
      const Decoded::Comp& c = d_.comps[p.firstComp + i];
      Component* comp = keptComps_[p.firstComp + i];
      writeFields(*comp, c.firstField, c.fieldCount, d_.kinds[c.kind].rope);
      if (c.flags & kBehaviour)
        if (auto* b = dynamic_cast<host::Behaviour*>(comp)) b->enabled = c.flags & kEnabled;
    }
    if (p.follow) leaderOf(p);
  }

  // A kept copy's parts and components stand for the snapshot's; each part's pose is its
  // template part's where the snapshot does not say otherwise.
  void keep(size_t r) {
    const Decoded::Root& root = d_.roots[r];
    const KeptCopy& k = keptCopies_[r];
    const TemplateParts& from = templateParts_.of(*templates_[r]);
    byPlace_[r] = k.byPlace;
    for (std::uint32_t i = 0; i < root.partCount; ++i) {
      std::uint32_t at = root.firstPart + i;
      kept_[at] = k.parts[i];
      poseOf(*from.order[d_.parts[at].place], d_.parts[at], poses_[at]);
    }
    std::copy(k.comps.begin(), k.comps.end(),
              keptComps_.begin() + d_.parts[root.firstPart].firstComp);
  }

  // Every part of a kept copy that stands elsewhere takes its saved pose, root first, and its
  // bodies wake to fall or settle from there; bodies take their saved speeds.
  void settleKept(size_t r) {
    const Decoded::Root& root = d_.roots[r];
    const KeptCopy& k = keptCopies_[r];
    if (k.moved) {
      for (std::uint32_t i = 0; i < root.partCount; ++i) {
        const Pose& pose = poses_[root.firstPart + i];
        kept_[root.firstPart + i]->setLocalPosition(pose.position);
        kept_[root.firstPart + i]->setLocalEuler(pose.angles);
      }
      for (std::uint32_t i = 0; i < root.partCount; ++i)
        for (const auto& c : kept_[root.firstPart + i]->components())
          if (auto* rb = dynamic_cast<host::Rigidbody*>(c.get()); rb && rb->body())
            rb->body()->SetAwake(true);
    }
    for (const KeptCopy::Speed& s : k.speeds) {
      std::vector<SavedField> fields;
      for (size_t i = 0; i < s.names.size(); ++i)
        fields.push_back({s.names[i], s.values[i].data(), s.values[i].data() + s.values[i].size()});
      BinaryFieldWriter writer(fields.data(), fields.size(), world_.assets(), textAt_, assign_);
      try {
        if (host::Rigidbody* body = s.body.get()) body->fields(writer);
      } catch (const InputError&) {
      }
    }
  }

  bool keptWhole(size_t r) const {
    if (!copies_[r]) return false;
    for (const host::Ref<Object>& part : keptCopies_[r].partRefs)
      if (!part || part->isDestroyed()) return false;
    return true;
  }

  // A kept copy that went, or lost a part, between the undo and the end of its frame (a
  // destruction already on its way) is built anew after all; if even that fails, the restore is
  // given up.
  void buildLate(size_t r) {
    copies_[r] = host::Ref<Object>(world_.copyDormant(templates_[r]));
    keptCopies_[r] = KeptCopy{};
    try {
      shape(r);
      currentRoot_ = static_cast<std::uint32_t>(r);
      const Decoded::Root& root = d_.roots[r];
      for (std::uint32_t i = 0; i < root.partCount; ++i) shapePart(root.firstPart + i, i == 0);
    } catch (const InputError&) {
      world_.removeDormant(copies_[r].get());
      copies_[r] = host::Ref<Object>();
    }
  }

  Object* leaderOf(const Decoded::Part& p) {
    host::Ref<Object> leader;
    host::HandleField h{leader, host::handleTypeOf<Object>()};
    ByteReader in(p.follow, 1 << 20);
    assign(h, in);
    return leader.get();
  }

  // What the copies will ask of the physics once their parts take their saved poses.
  void checkBudget() const {
    host::PhysicsBudget budget;
    for (size_t r = 0; r < d_.roots.size(); ++r) {
      const Decoded::Root& root = d_.roots[r];
      std::vector<Object*> parts(kept_.begin() + root.firstPart,
                                 kept_.begin() + root.firstPart + root.partCount);
      std::vector<host::PhysicsBudget::LocalPose> poses;
      for (std::uint32_t i = 0; i < root.partCount; ++i) {
        const Pose& p = poses_[root.firstPart + i];
        poses.push_back(
            {p.position, p.angles, p.scale, (d_.parts[root.firstPart + i].flags & kActive) != 0});
      }
      budget.addCopy(parts, poses, r + 1);
    }
    if (std::string over = budget.overBudget(); !over.empty())
      fail("the snapshot is more than the physics can take: " + over);
  }

  // The clock and the camera must be ones the game can run with; the world controller's
  // fields are tried on a copy of it.
  void checkWorld() {
    checked(d_.timeScale, kTimeScaleRange, "timeScale");
    checked(d_.fixedDeltaTime, kStepLengthRange, "fixedDeltaTime");
    if (d_.hasCamera) {
      checked(d_.cameraAt, kPlaceRange, "position");
      checked(d_.cameraSize, kCameraSizeRange, "size");
    }
    display* d = display::find(world_);
    if (d && d_.hasDisplay)
      checkDisplayOn(
          *d, [&](Component& scratch) { writeFields(scratch, d_.displayFirst, d_.displayCount); });
  }

  void comeToLife(size_t r) {
    const Decoded::Root& saved = d_.roots[r];
    Object& root = *copies_[r].get();
    root.setActive(true);  // bodies and joints are made here, the parts still as the template
    currentRoot_ = static_cast<std::uint32_t>(r);
    for (std::uint32_t i = 1; i < saved.partCount; ++i) {
      const Pose& pose = poses_[saved.firstPart + i];
      kept_[saved.firstPart + i]->setLocalPosition(pose.position);
      kept_[saved.firstPart + i]->setLocalEuler(pose.angles);
    }
    for (std::uint32_t i = 0; i < saved.partCount; ++i) {
      std::uint32_t at = saved.firstPart + i;
      const Decoded::Part& p = d_.parts[at];
      for (std::uint32_t j = 0; j < p.compCount; ++j) {
        const Decoded::Comp& c = d_.comps[p.firstComp + j];
        Component* comp = keptComps_[p.firstComp + j];
        // Coming to life has its say (creation callbacks set fields; a body's velocity is that
        // of its centre of mass, which its shapes moved as they came): the saved fields have
        // the last word. They were checked when built; what they point at may have gone since.
        try {
          writeFields(*comp, c.firstField, c.fieldCount, d_.kinds[c.kind].rope);
        } catch (const InputError&) {
        }
        if (c.flags & kBehaviour)
          if (auto* b = dynamic_cast<host::Behaviour*>(comp)) b->setStarted(c.flags & kStarted);
      }
      if (p.follow) {
        try {
          kept_[at]->follow(leaderOf(p), p.followOffset);
        } catch (const InputError&) {
        }
      }
    }
    restoreIgnores(saved);
    if (!(d_.parts[saved.firstPart].flags & kActive)) root.setActive(false);
    if (saved.destroys) world_.destroy(&root, static_cast<float>(saved.destroyIn));
  }

  void restoreIgnores(const Decoded::Root& saved) {
    std::vector<host::Collider*> colliders;
    for (std::uint32_t i = 0; i < saved.partCount; ++i)
      for (host::Collider* c : kept_[saved.firstPart + i]->getAll<host::Collider>())
        colliders.push_back(c);
    for (std::uint32_t i = 0; i < saved.ignoreCount; ++i) {
      auto [a, b] = d_.ignores[saved.firstIgnore + i];
      if (a < colliders.size() && b < colliders.size())
        world_.physics().ignoreCollision(colliders[a], colliders[b]);
    }
  }

  void restoreWorld() {
    host::Time& t = world_.time();
    t.timeScale = d_.timeScale;
    t.fixedDeltaTime = d_.fixedDeltaTime;
    if (d_.random[0] | d_.random[1] | d_.random[2] | d_.random[3])
      world_.random().setState(d_.random);
    if (host::Camera* cam = world_.mainCamera(); cam && d_.hasCamera) {
      cam->object().setPosition(d_.cameraAt);
      cam->orthographicSize = d_.cameraSize;
    }
    display* d = display::find(world_);
    if (!d || !d_.hasDisplay) return;
    try {
      writeFields(*d, d_.displayFirst, d_.displayCount);
    } catch (const InputError&) {
    }
    settleDisplay(world_, *d);
  }

  host::World& world_;
  Places places_;
  std::shared_ptr<const SnapshotBytes> bytes_;
  Decoded d_;
  std::vector<Object*> templates_;  ///< each copy's template
  std::vector<KeptCopy> keptCopies_;
  TemplatePartsCache templateParts_;
  std::vector<host::Ref<Object>> copies_;
  std::vector<Object*> kept_;
  std::vector<Pose> poses_;
  std::vector<std::vector<Object*>> byPlace_;  ///< each copy's parts by their place
  std::vector<Component*> keptComps_;
  std::uint32_t currentRoot_ = kNone;
  BinaryFieldWriter::TextAt textAt_;
  BinaryFieldWriter::AssignHandle assign_;
  bool committed_ = false;
  std::uint64_t firstId_;
};

}  // namespace

bool looksLikeSnapshot(const std::uint8_t* data, size_t size) {
  return size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

SnapshotBytes takeSnapshot(host::World& world) { return Take(world).bytes(); }

bool restoreSnapshot(host::World& world, const SnapshotBytes& snapshot, std::string& error) {
  auto bring = std::make_shared<Bring>(world, std::make_shared<const SnapshotBytes>(snapshot));
  try {
    bring->build();
  } catch (const InputError& e) {
    error = e.what();
    return false;
  }
  world.atFrameEnd([bring] { bring->commit(); });
  return true;
}

}  // namespace app
