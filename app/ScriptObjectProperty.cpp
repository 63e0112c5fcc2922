/*
 * Holds the table of properties that belong to an object itself, not to its components, with a
 * function to read each as JSON and one to write it. findObjectProperty() finds the row by name,
 * and the caller runs its functions. The helpers above the table check the JSON before the object
 * is touched, and their errors leave out the property's name because they are not told it.
 */
#include "app/ScriptObjectProperty.h"

#include "app/ScriptError.h"
#include "app/ScriptValue.h"
#include "host/Rigidbody.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// Gives back between least and most floats, so a caller that allows a range must check the size
// before reading the last one.
std::vector<float> numbers(const json& v, size_t least, size_t most) {
  if (!v.is_array() || v.size() < least || v.size() > most)
    throw ScriptError("takes " + std::to_string(least) + " numbers; set one part, e.g. .x");
  std::vector<float> out;
  for (auto& n : v) {
    if (!n.is_number()) throw ScriptError("takes numbers, not " + n.dump());
    out.push_back(static_cast<float>(n.get<double>()));
  }
  return out;
}

json vec3(host::Vec3 v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }

// Two numbers move an object in the plane and keep its depth: [3, 4] with now at (0, 0, -10) gives
// (3, 4, -10).
host::Vec3 toVec3(const json& v, host::Vec3 now) {
  auto n = numbers(v, 2, 3);
  return {n[0], n[1], n.size() > 2 ? n[2] : now.z};
}

// Strict on purpose of type: 1, 0 and "true" are refused, only JSON true and false pass.
bool toBool(const json& v) {
  if (!v.is_boolean()) throw ScriptError("takes true or false");
  return v.get<bool>();
}

std::string toText(const json& v) {
  if (!v.is_string()) throw ScriptError("takes a quoted text");
  return v.get<std::string>();
}

float toNumber(const json& v) {
  if (!v.is_number()) throw ScriptError("takes a number");
  return static_cast<float>(v.get<double>());
}

// Throws instead of returning null, so both reading and writing velocity fail with a message on an
// object that has no rigidbody.
host::Rigidbody& body(host::Object& o) {
  auto* rb = o.get<host::Rigidbody>();
  if (!rb) throw ScriptError("'" + o.name() + "' has no rigidbody");
  return *rb;
}

// Each row is the name, the reader and the writer. A null writer marks a property that can only be
// read, such as id or childCount, so callers must test it before calling. Partial vectors are
// completed from the same property they set, so a new row should pass its own present value to
// toVec3().
const ScriptObjectProperty kProperties[] = {
    {"active", [](host::Object& o, ScriptObjects&) { return json(o.activeSelf()); },
     [](host::Object& o, const json& v) { o.setActive(toBool(v)); }},
    {"activeInHierarchy",
     [](host::Object& o, ScriptObjects&) { return json(o.activeInHierarchy()); }, nullptr},
    {"name", [](host::Object& o, ScriptObjects&) { return json(o.name()); },
     [](host::Object& o, const json& v) { o.setName(toText(v)); }},
    {"tag", [](host::Object& o, ScriptObjects&) { return json(o.tag()); },
     [](host::Object& o, const json& v) { o.setTag(toText(v)); }},
    {"id", [](host::Object& o, ScriptObjects&) { return json(o.creationIndex()); }, nullptr},
    {"parent",
     [](host::Object& o, ScriptObjects&) { return o.parent() ? json(o.parent()->name()) : json(); },
     nullptr},
    {"childCount", [](host::Object& o, ScriptObjects&) { return json(o.childCount()); }, nullptr},
    {"position", [](host::Object& o, ScriptObjects&) { return vec3(o.position()); },
     [](host::Object& o, const json& v) { o.setPosition(toVec3(v, o.position())); }},
    {"localPosition()", [](host::Object& o, ScriptObjects&) { return vec3(o.localPosition()); },
     [](host::Object& o, const json& v) { o.setLocalPosition(toVec3(v, o.localPosition())); }},
    {"rotation", [](host::Object& o, ScriptObjects&) { return floatJson(o.rotation()); },
     [](host::Object& o, const json& v) { o.setRotation(toNumber(v)); }},
    {"scale", [](host::Object& o, ScriptObjects&) { return vec3(o.localScale()); },
     [](host::Object& o, const json& v) { o.setLocalScale(toVec3(v, o.localScale())); }},
    {"velocity",
     [](host::Object& o, ScriptObjects&) {
       host::Vec2 v = body(o).velocity();
       return json::array({floatJson(v.x), floatJson(v.y)});
     },
     [](host::Object& o, const json& v) {
       // Exactly two numbers, as the velocity has no z to keep.
       auto n = numbers(v, 2, 2);
       body(o).setVelocity({n[0], n[1]});
     }},
};

}  // namespace

// The match is exact, capitals included. The pointer leads into the static table, so it stays
// valid and must not be freed; null means that no row has the name.
const ScriptObjectProperty* findObjectProperty(const std::string& name) {
  for (const auto& p : kProperties)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace app
