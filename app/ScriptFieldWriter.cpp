/*
 * Sets a single field from a JSON value while an object lists its fields. Every overload first
 * asks mine() whether this is the wanted field, then checks the value's type and assigns it, or
 * throws a ScriptError that names the field. Lists are handled by giving each item a writer of its
 * own.
 */
#include "app/ScriptFieldWriter.h"

#include <cmath>

#include "app/ScriptError.h"
#include "host/Assets.h"

namespace app {

using json = nlohmann::ordered_json;

// Only the first field of that name is taken; wrote_ shuts out later ones. It is set before the
// value is checked, so wrote() is true even when the assignment then throws.
bool ScriptFieldWriter::mine(const char* name) {
  if (wrote_ || name_ != name) return false;
  wrote_ = true;
  return true;
}

float ScriptFieldWriter::number(const json& v) const {
  if (!v.is_number()) throw ScriptError(fieldLabel() + " takes a number, not " + v.dump());
  return static_cast<float>(v.get<double>());
}

// Accepts from least to most numbers, while the message gives only the smaller count.
std::vector<float> ScriptFieldWriter::numbers(size_t least, size_t most) const {
  if (!value_.is_array() || value_.size() < least || value_.size() > most)
    throw ScriptError(fieldLabel() + " takes " + std::to_string(least) +
                      " numbers; set one part, e.g. ." + name_ + ".x");
  std::vector<float> out;
  for (auto& v : value_) out.push_back(number(v));
  return out;
}

std::string ScriptFieldWriter::text() const {
  if (!value_.is_string()) throw ScriptError(fieldLabel() + " takes a quoted text");
  return value_.get<std::string>();
}

std::string ScriptFieldWriter::fieldLabel() const {
  return name_.empty() ? std::string("a list item") : "'" + name_ + "'";
}

void ScriptFieldWriter::field(const char* name, bool& v) {
  if (!mine(name)) return;
  if (!value_.is_boolean()) throw ScriptError(fieldLabel() + " takes true or false");
  v = value_.get<bool>();
}

void ScriptFieldWriter::field(const char* name, int& v) {
  if (!mine(name)) return;
  float f = number(value_);
  // A number written as 3.0 passes, 3.5 throws.
  if (std::floor(f) != f) throw ScriptError(fieldLabel() + " takes a whole number");
  v = static_cast<int>(f);
}

void ScriptFieldWriter::field(const char* name, float& v) {
  if (mine(name)) v = number(value_);
}

void ScriptFieldWriter::field(const char* name, std::string& v) {
  if (mine(name)) v = text();
}

void ScriptFieldWriter::field(const char* name, host::Vec2& v) {
  if (!mine(name)) return;
  auto n = numbers(2, 2);
  v = {n[0], n[1]};
}

void ScriptFieldWriter::field(const char* name, host::Vec3& v) {
  if (!mine(name)) return;
  auto n = numbers(2, 3);
  // With two numbers the field keeps its z: writing [1, 2] over (7, 8, 9) gives (1, 2, 9).
  v = {n[0], n[1], n.size() > 2 ? n[2] : v.z};
}

void ScriptFieldWriter::field(const char* name, host::Color& v) {
  if (!mine(name)) return;
  auto n = numbers(3, 4);
  // A missing alpha becomes 1, not the field's present alpha as z would: [1, 0, 0] over a
  // half-clear colour makes it opaque red.
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

void ScriptFieldWriter::field(const char* name, host::RefBase& v) {
  // What a handle may point at is left to the callback, which gets the raw JSON and does its own
  // checks.
  if (mine(name)) assignHandle_(v, value_);
}

namespace {
// Null clears the asset and a string looks it up. v is assigned only after the lookup succeeds, so
// a wrong name leaves the old asset in place.
template <class T, class Lookup>
void byName(const json& value, const T*& v, Lookup lookup, const char* kind) {
  if (value.is_null()) {
    v = nullptr;
    return;
  }
  if (!value.is_string())
    throw ScriptError(std::string("a ") + kind + " is set by its quoted name");
  const T* found = lookup(value.template get<std::string>());
  if (!found) throw ScriptError(std::string("no ") + kind + " named " + value.dump());
  v = found;
}
}  // namespace

void ScriptFieldWriter::field(const char* name, const host::Sprite*& v) {
  if (mine(name))
    byName(
        value_, v, [&](const std::string& n) { return assets_.sprite(n); }, "picture");
}

void ScriptFieldWriter::field(const char* name, const host::AudioClip*& v) {
  if (mine(name))
    byName(
        value_, v, [&](const std::string& n) { return assets_.clip(n); }, "clip");
}

void ScriptFieldWriter::field(const char* name, const host::Material*& v) {
  if (mine(name))
    byName(
        value_, v, [&](const std::string& n) { return assets_.material(n); }, "material");
}

void ScriptFieldWriter::list(const char* name, host::ListField& items) {
  if (!mine(name)) return;
  if (!value_.is_array())
    throw ScriptError(fieldLabel() + " is a list; set one item, e.g. ." + name_ + ".0");
  // The list takes the length of the array before any item is written: three values on a list of
  // five leave three items. If an item then throws, the new length and the items before it remain.
  items.resize(value_.size());
  for (size_t i = 0; i < value_.size(); ++i) {
    // A new writer is needed for each item, since one stops after its first write. Its empty name
    // matches items visited with an empty name.
    ScriptFieldWriter item("", value_[i], assets_, assignHandle_);
    items.visit(item, i);
  }
}

}  // namespace app
