/*
 * Maps names such as `position` or `tag` to functions that read a host object's own state as JSON
 * and write it back. Lookup goes through one constant table, and a row with a null setter can only
 * be read. Setters convert the incoming JSON with the helpers above the table before they call the
 * object, so a value that a helper refuses throws InputError and leaves the object as it was.
 */
#include "app/script/ScriptObjectProperty.h"

#include <cmath>

#include "app/codec/InputError.h"
#include "app/codec/JsonFieldWriter.h"
#include "app/codec/JsonValue.h"
#include "app/codec/ValueRanges.h"
#include "host/physics/Rigidbody.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// The message names the lower bound only, so a value that takes 2 or 3 numbers is described as
// taking 2.
std::vector<float> numbers(const json& v, size_t least, size_t most, const host::Range& r) {
  if (!v.is_array() || v.size() < least || v.size() > most)
    throw InputError("takes " + std::to_string(least) + " numbers; set one part, e.g. .x");
  std::vector<float> out;
  for (auto& n : v) out.push_back(checkedNumber(n, r));
  return out;
}

json vec3(host::Vec3 v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }

// Two numbers keep the current z: [1, 2] over a point with z 5 gives (1, 2, 5).
host::Vec3 toVec3(const json& v, host::Vec3 now, const host::Range& r) {
  auto n = numbers(v, 2, 3, r);
  return {n[0], n[1], n.size() > 2 ? n[2] : now.z};
}

host::Vec3 toScale(const json& v, host::Vec3 now) {
  return checkedScale(toVec3(v, now, kScaleRange));
}

bool toBool(const json& v) {
  if (!v.is_boolean()) throw InputError("takes true or false");
  return v.get<bool>();
}

std::string toText(const json& v) {
  if (!v.is_string()) throw InputError("takes a quoted text");
  return v.get<std::string>();
}

// Throws instead of returning null, so reading and setting the velocity share one message for an
// object without a body.
host::Rigidbody& body(host::Object& o) {
  auto* rb = o.get<host::Rigidbody>();
  if (!rb) throw InputError("'" + o.name() + "' has no rigidbody");
  return *rb;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the struct. A setter takes the whole value; to set one part, the caller reads the value, patches
// it and passes all of it back.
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
     [](host::Object& o, const json& v) { o.setPosition(toVec3(v, o.position(), kPlaceRange)); }},
    {"localPosition()", [](host::Object& o, ScriptObjects&) { return vec3(o.localPosition()); },
     [](host::Object& o, const json& v) {
       // A missing z comes from the local position here, not from the world position.
       o.setLocalPosition(toVec3(v, o.localPosition(), kPlaceRange));
     }},
    {"rotation", [](host::Object& o, ScriptObjects&) { return floatJson(o.rotation()); },
     [](host::Object& o, const json& v) { o.setRotation(checkedNumber(v, kTurnRange)); }},
    {"scale", [](host::Object& o, ScriptObjects&) { return vec3(o.localScale()); },
     [](host::Object& o, const json& v) { o.setLocalScale(toScale(v, o.localScale())); }},
    {"velocity",
     [](host::Object& o, ScriptObjects&) {
       host::Vec2 v = body(o).velocity();
       return json::array({floatJson(v.x), floatJson(v.y)});
     },
     [](host::Object& o, const json& v) {
       // The numbers are checked before the body is looked up, so a malformed value is the first
       // thing reported.
       auto n = numbers(v, 2, 2, kSpeedRange);
       body(o).setVelocity({n[0], n[1]});
     }},
};

}  // namespace

// Names match exactly, case included. The pointer leads into the constant table, so it stays valid
// while the program runs and must not be freed.
const ScriptObjectProperty* findObjectProperty(const std::string& name) {
  for (const auto& p : kProperties)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace app
