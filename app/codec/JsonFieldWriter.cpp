/*
 * Stores one JSON value in the field of a given name, or throws when it does not fit. Of the
 * fields offered one after another, mine() picks the first with the name sought, and the overload
 * for its type checks value_ and then assigns it. Since the checks come first, a refused number,
 * text or asset name leaves its field as it was. A list hands each item to a writer of its own.
 */
#include "app/codec/JsonFieldWriter.h"

#include <cmath>
#include <limits>

#include "app/codec/InputError.h"
#include "app/codec/JsonValue.h"
#include "app/codec/ValueRanges.h"
#include "host/core/Assets.h"

namespace app {

using json = nlohmann::ordered_json;

// Claims a field at most once: wrote_ stays set after a match, so a later field of the same name
// is passed over. It is set before the value is checked, so it is true even when the overload then
// throws.
bool JsonFieldWriter::mine(const char* name) {
  if (wrote_ || name_ != name) return false;
  wrote_ = true;
  return true;
}

namespace {
// Narrowed to float first, so that a bound of 0.1f held as a double reads 0.1 and not
// 0.10000000149.
std::string shortNumber(double v) {
  json j = floatJson(static_cast<float>(v));
  return jsonText(j);
}
}  // namespace

// An infinite maximum is left out of the wording: a minimum of 0 alone reads "at least 0", or
// "above 0" with aboveMin set. The aboveMin cases come first, since the later ones would word the
// minimum itself as allowed.
std::string describeRange(const host::Range& r) {
  bool low = std::isfinite(r.min), high = std::isfinite(r.max);
  std::string lo = shortNumber(r.min), hi = shortNumber(r.max);
  if (r.aboveMin && high) return "above " + lo + " and at most " + hi;
  if (r.aboveMin) return "above " + lo;
  if (low && high) return "from " + lo + " to " + hi;
  if (low) return "at least " + lo;
  if (high) return "at most " + hi;
  return "that fit its type";
}

// A number must fit the float the game keeps (or the int) and the field's own range.
float JsonFieldWriter::number(const json& v, const host::Range& r) const {
  // checkedNumber() words its complaint from "takes" on and knows no field, so the label goes in
  // front here: "'mass' takes numbers above 0, not -1".
  try {
    return checkedNumber(v, r);
  } catch (const InputError& e) {
    throw InputError(fieldLabel() + " " + e.what());
  }
}

std::vector<float> JsonFieldWriter::numbers(size_t least, size_t most, const host::Range& r) const {
  if (!value_.is_array() || value_.size() < least || value_.size() > most)
    throw InputError(fieldLabel() + " takes " + std::to_string(least) +
                     " numbers; set one part, e.g. ." + name_ + ".x");
  // Every part is checked before the caller assigns any, so one bad part leaves the whole vector
  // or colour unchanged.
  std::vector<float> out;
  for (auto& v : value_) out.push_back(number(v, r));
  return out;
}

std::string JsonFieldWriter::text() const {
  if (!value_.is_string()) throw InputError(fieldLabel() + " takes a quoted text");
  return value_.get<std::string>();
}

std::string JsonFieldWriter::fieldLabel() const {
  return name_.empty() ? std::string("a list item") : "'" + name_ + "'";
}

bool JsonFieldWriter::field(const char* name, bool& v) {
  if (!mine(name)) return false;
  if (!value_.is_boolean()) throw InputError(fieldLabel() + " takes true or false");
  v = value_.get<bool>();
  return true;
}

bool JsonFieldWriter::field(const char* name, int& v, const host::Range& r) {
  if (!mine(name)) return false;
  if (!value_.is_number())
    throw InputError(fieldLabel() + " takes a number, not " + jsonText(value_));
  double d = value_.get<double>();
  // floor() turns away fractions and NaN, the bounds infinities and large values: 3.0 passes, 2.5
  // does not. The cast below relies on this, as converting a double outside int's range is
  // undefined.
  if (std::floor(d) != d || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    throw InputError(fieldLabel() + " takes a whole number that fits an int, not " +
                     jsonText(value_));
  if (!r.holds(d))
    throw InputError(fieldLabel() + " takes numbers " + describeRange(r) + ", not " +
                     jsonText(value_));
  v = static_cast<int>(d);
  return true;
}

bool JsonFieldWriter::field(const char* name, float& v, const host::Range& r) {
  if (!mine(name)) return false;
  v = number(value_, r);
  return true;
}

bool JsonFieldWriter::field(const char* name, std::string& v) {
  if (!mine(name)) return false;
  v = text();
  return true;
}

bool JsonFieldWriter::field(const char* name, host::Vec2& v, const host::Range& r) {
  if (!mine(name)) return false;
  auto n = numbers(2, 2, r);
  v = {n[0], n[1]};
  return true;
}

bool JsonFieldWriter::field(const char* name, host::Vec3& v, const host::Range& r) {
  if (!mine(name)) return false;
  auto n = numbers(2, 3, r);
  // Two numbers leave z alone: [1, 2] on (0, 0, 5) gives (1, 2, 5).
  v = {n[0], n[1], n.size() > 2 ? n[2] : v.z};
  return true;
}

bool JsonFieldWriter::field(const char* name, host::Color& v, const host::Range& r) {
  if (!mine(name)) return false;
  auto n = numbers(3, 4, r);
  // Three numbers make the colour opaque; its old alpha is not kept.
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
  return true;
}

bool JsonFieldWriter::field(const char* name, host::HandleField& v) {
  if (!mine(name)) return false;
  assignHandle_(v, value_);
  return true;
}

namespace {
// Null clears the pointer. A name the lookup does not find throws before v is touched.
template <class T, class Lookup>
void byName(const json& value, const T*& v, Lookup lookup, const char* kind) {
  if (value.is_null()) {
    v = nullptr;
    return;
  }
  if (!value.is_string()) throw InputError(std::string("a ") + kind + " is set by its quoted name");
  const T* found = lookup(value.template get<std::string>());
  if (!found) throw InputError(std::string("no ") + kind + " named " + jsonText(value));
  v = found;
}
}  // namespace

bool JsonFieldWriter::field(const char* name, const host::Sprite*& v) {
  if (!mine(name)) return false;
  byName(
      value_, v, [&](const std::string& n) { return assets_.sprite(n); }, "picture");
  return true;
}

bool JsonFieldWriter::field(const char* name, const host::AudioClip*& v) {
  if (!mine(name)) return false;
  byName(
      value_, v, [&](const std::string& n) { return assets_.clip(n); }, "clip");
  return true;
}

bool JsonFieldWriter::field(const char* name, const host::Material*& v) {
  if (!mine(name)) return false;
  byName(
      value_, v, [&](const std::string& n) { return assets_.material(n); }, "material");
  return true;
}

// A list is written item by item, or one item alone: the others keep what they hold (two
// handles to objects of the same name stay apart).
bool JsonFieldWriter::list(const char* name, host::ListField& items) {
  if (!mine(name)) return false;
  if (!value_.is_array())
    throw InputError(fieldLabel() + " is a list; set one item, e.g. ." + name_ + ".0");
  // Sized before the visits so that each index has an item; with onlyItem_ the length stays.
  if (!onlyItem_) items.resize(value_.size());
  for (size_t i = 0; i < value_.size(); ++i) {
    if (onlyItem_ && *onlyItem_ != i) continue;
    // A fresh writer for each item, as wrote_ lets a writer store only once. Its empty name
    // matches the one items are visited with.
    JsonFieldWriter item("", value_[i], assets_, assignHandle_);
    items.visit(item, i);
  }
  return true;
}

}  // namespace app
