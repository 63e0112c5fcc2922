/*
 * Turns live objects into JSON for a script's output, either one object, an object with its
 * descendants nested under it, or the whole scene as a flat list. All three share the same
 * per-object record, in which a parent appears by creation index, so the flat list still shows the
 * hierarchy.
 */
#include "app/script/ScriptDump.h"

#include "app/codec/JsonValue.h"
#include "host/core/Behaviour.h"
#include "host/physics/Rigidbody.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
json vec3(host::Vec3 v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }
}  // namespace

json ScriptDump::object(host::Object& o) {
  json behaviours = json::object();
  for (auto& c : o.components()) {
    // Other components are left out; a rigidbody shows only through the velocity below.
    if (!dynamic_cast<host::Behaviour*>(c.get())) continue;
    std::string key = c->typeName();
    // Repeated types get numbered keys so that none overwrites another: a second "Spin" becomes
    // "Spin#1", a third "Spin#2".
    for (int n = 1; behaviours.contains(key); ++n)
      key = std::string(c->typeName()) + "#" + std::to_string(n);
    behaviours[key] = properties_.fieldsOf(*c);
  }
  // Stays null without a rigidbody, which tells such an object from a body at rest, [0, 0].
  json velocity = nullptr;
  if (auto* rb = o.get<host::Rigidbody>())
    velocity = json::array({floatJson(rb->velocity().x), floatJson(rb->velocity().y)});
  return {{"id", o.creationIndex()},
          {"name", o.name()},
          {"tag", o.tag()},
          {"active", o.activeSelf()},
          {"parent", o.parent() ? json(o.parent()->creationIndex()) : json(nullptr)},
          {"position", vec3(o.position())},
          {"rotation", floatJson(o.rotation())},
          {"scale", vec3(o.localScale())},
          {"velocity", velocity},
          {"behaviours", behaviours}};
}

json ScriptDump::subtree(host::Object& o) {
  json out = object(o);
  json children = json::array();
  for (auto& ref : o.children())
    if (host::Object* c = ref.get(); c && !c->isDestroyed()) children.push_back(subtree(*c));
  out["children"] = children;
  return out;
}

json ScriptDump::scene() {
  json objects = json::array();
  for (auto& o : world_.objects())
    if (o && !o->isDestroyed()) objects.push_back(object(*o));
  return {{"frame", world_.time().frameCount}, {"time", world_.time().time}, {"objects", objects}};
}

}  // namespace app
