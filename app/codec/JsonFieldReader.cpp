/*
 * Turns component fields into JSON as they are visited. Each overload here converts its value and
 * hands it to put(), which files it under its name or, when the name is empty, among the items.
 * list() runs a second reader over the items and stores the array that one gathered.
 */
#include "app/codec/JsonFieldReader.h"

#include "app/codec/JsonValue.h"
#include "host/core/Assets.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
template <class Named>
json nameOrNull(const Named* v) {
  return v ? json(v->name) : json(nullptr);
}
}  // namespace

// A name met twice keeps its first place in the object and takes the later value.
bool JsonFieldReader::put(const char* name, json v) {
  if (*name)
    out_[name] = std::move(v);
  else
    items_.push_back(std::move(v));
  return false;
}

bool JsonFieldReader::field(const char* name, float& v, const host::Range&) {
  return put(name, floatJson(v));
}

bool JsonFieldReader::field(const char* name, host::Vec2& v, const host::Range&) {
  return put(name, json::array({floatJson(v.x), floatJson(v.y)}));
}

bool JsonFieldReader::field(const char* name, host::Vec3& v, const host::Range&) {
  return put(name, json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}));
}

bool JsonFieldReader::field(const char* name, host::Color& v, const host::Range&) {
  return put(name, json::array({floatJson(v.r), floatJson(v.g), floatJson(v.b), floatJson(v.a)}));
}

bool JsonFieldReader::field(const char* name, const host::Sprite*& v) {
  return put(name, nameOrNull(v));
}

bool JsonFieldReader::field(const char* name, const host::AudioClip*& v) {
  return put(name, nameOrNull(v));
}

bool JsonFieldReader::field(const char* name, const host::Material*& v) {
  return put(name, nameOrNull(v));
}

// The inner reader gathers its items apart from this one's, so a list visited within a list
// becomes an array within the array.
bool JsonFieldReader::list(const char* name, host::ListField& items) {
  JsonFieldReader inner(handleName_);
  for (size_t i = 0; i < items.size(); ++i) items.visit(inner, i);
  return put(name, std::move(inner.items_));
}

}  // namespace app
