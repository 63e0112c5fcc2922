/*
 * Collects the fields a visited object lists into JSON: numbers as they are, vectors and colours
 * as arrays, assets by name. Each overload shapes its value and hands it to put(), which decides
 * where it is kept.
 */
#include "app/ScriptFieldReader.h"

#include "app/ScriptValue.h"
#include "host/Assets.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
// An unset asset reads as JSON null, which ScriptFieldWriter takes back to clear the field.
template <class Named>
json nameOrNull(const Named* v) {
  return v ? json(v->name) : json(nullptr);
}
}  // namespace

// An empty name marks a list item, which goes to items_ in visiting order; a named field goes to
// out_.
void ScriptFieldReader::put(const char* name, json v) {
  if (*name)
    out_[name] = std::move(v);
  else
    items_.push_back(std::move(v));
}

void ScriptFieldReader::field(const char* name, float& v) { put(name, floatJson(v)); }

void ScriptFieldReader::field(const char* name, host::Vec2& v) {
  put(name, json::array({floatJson(v.x), floatJson(v.y)}));
}

void ScriptFieldReader::field(const char* name, host::Vec3& v) {
  put(name, json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}));
}

void ScriptFieldReader::field(const char* name, host::Color& v) {
  put(name, json::array({floatJson(v.r), floatJson(v.g), floatJson(v.b), floatJson(v.a)}));
}

void ScriptFieldReader::field(const char* name, const host::Sprite*& v) {
  put(name, nameOrNull(v));
}

void ScriptFieldReader::field(const char* name, const host::AudioClip*& v) {
  put(name, nameOrNull(v));
}

void ScriptFieldReader::field(const char* name, const host::Material*& v) {
  put(name, nameOrNull(v));
}

// A separate reader gathers the items, so they cannot mix with this reader's own, and a list
// inside a list nests.
void ScriptFieldReader::list(const char* name, host::ListField& items) {
  ScriptFieldReader inner(handleName_);
  for (size_t i = 0; i < items.size(); ++i) items.visit(inner, i);
  put(name, std::move(inner.items_));
}

}  // namespace app
