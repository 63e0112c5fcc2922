/*
 * Turns a component's fields into tagged bytes and back, driven by the component's own visit of
 * its field list. The reader appends a tag and a value for each field and records a span for each
 * outermost one. The writer is given saved fields by name, checks each value as it decodes it and
 * stores it in the component's variable. A field call returns true only when it stored something,
 * so the reader's calls return false. Texts and handles pass through callbacks supplied by the
 * owner.
 */
#include "app/codec/BinaryFields.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "app/codec/InputError.h"
#include "app/codec/JsonFieldWriter.h"
#include "host/core/Assets.h"

namespace app {

// Taken when the pointer at k does not match: compares the text at k, then searches the list, then
// appends. Names are only ever added at the end, so a place once given stays valid. With "a" and
// "b" listed, asking for "c" at k = 2 appends it and returns 2. The pointer is kept, not the
// characters, so the name must outlive the list.
std::uint32_t FieldNames::placeOfOther(const char* name, size_t k) {
  if (k < names.size() && (names[k] == name || std::strcmp(names[k], name) == 0))
    return static_cast<std::uint32_t>(k);
  for (size_t i = 0; i < names.size(); ++i)
    if (std::strcmp(names[i], name) == 0) return static_cast<std::uint32_t>(i);
  names.push_back(name);
  return static_cast<std::uint32_t>(names.size() - 1);
}

// ---- Reading a component ----

void BinaryFieldReader::begin(const char* name, ValueTag tag) {
  // Only an outermost field opens a span, which starts at its tag; end() fills in the rest. A
  // list's items add just their tags and values to the list's own span.
  if (depth_ == 0) {
    std::uint32_t at = static_cast<std::uint32_t>(out_.size());
    spans_.push_back({name, names_.placeOf(name, visited_++), at, at, nullptr, false, true});
    finite_ = true;
  }
  out_.byte(static_cast<std::uint8_t>(tag));
}

// Inside a list this only gathers finiteness, so one infinite number in one item marks the whole
// list's span as not finite.
void BinaryFieldReader::end(bool plain, bool finite) {
  if (depth_ > 0) {
    finite_ = finite_ && finite;
    return;
  }
  FieldSpan& s = spans_.back();
  s.end = static_cast<std::uint32_t>(out_.size());
  s.plain = plain;
  s.finite = finite_ && finite;
}

void BinaryFieldReader::number(float v) {
  out_.f32(v);
  finite_ = finite_ && std::isfinite(v);
}

bool BinaryFieldReader::field(const char* name, bool& v) {
  begin(name, v ? ValueTag::yes : ValueTag::no);
  end(true, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, int& v, const host::Range&) {
  begin(name, ValueTag::whole);
  out_.signedVarint(v);
  end(true, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, float& v, const host::Range&) {
  begin(name, ValueTag::number);
  number(v);
  end(true, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, std::string& v) {
  begin(name, ValueTag::text);
  out_.varint(textId_(v));
  end(true, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, host::Vec2& v, const host::Range&) {
  begin(name, ValueTag::vec2);
  number(v.x);
  number(v.y);
  end(false, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, host::Vec3& v, const host::Range&) {
  begin(name, ValueTag::vec3);
  number(v.x);
  number(v.y);
  number(v.z);
  end(false, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, host::Color& v, const host::Range&) {
  begin(name, ValueTag::color);
  for (float c : {v.r, v.g, v.b, v.a}) number(c);
  end(false, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, host::HandleField& v) {
  // A handle that no longer resolves is written just as an empty one is.
  if (!v.ref.resolveSlot()) {
    begin(name, ValueTag::none);
  } else {
    begin(name, ValueTag::handle);
    writeHandle_(v.ref, out_);
  }
  end(false, true);
  return false;
}

template <class Named>
bool BinaryFieldReader::named(const char* name, const Named* v) {
  if (!v) {
    begin(name, ValueTag::none);
  } else {
    begin(name, ValueTag::text);
    out_.varint(textId_(v->name));
    // Inside a list the last span is the list's own, so an item must not put its pointer there.
    // Outside, the pointer lets a later comparison recognise the same asset without reading its
    // name.
    if (depth_ == 0) spans_.back().value = v;
  }
  end(false, true);
  return false;
}

bool BinaryFieldReader::field(const char* name, const host::Sprite*& v) { return named(name, v); }
bool BinaryFieldReader::field(const char* name, const host::AudioClip*& v) {
  return named(name, v);
}
bool BinaryFieldReader::field(const char* name, const host::Material*& v) { return named(name, v); }

bool BinaryFieldReader::list(const char* name, host::ListField& items) {
  begin(name, ValueTag::list);
  out_.varint(items.size());
  // Raised after begin() and lowered before end(), so that the list gets a span and its items do
  // not. An empty list comes out as two bytes, the tag and a zero count.
  ++depth_;
  for (size_t i = 0; i < items.size(); ++i) items.visit(*this, i);
  --depth_;
  end(false, true);
  return false;
}

// ---- Writing a component ----

size_t BinaryFieldWriter::unwritten() const { return count_ - written_.count(); }

// Gives an empty text when every saved field went in.
const char* BinaryFieldWriter::firstUnwritten() const {
  for (size_t i = 0; i < count_; ++i)
    if (!written_[i]) return saved_[i].name;
  return "";
}

// Tries the field after the last one found, then searches them all. With a, b and c saved and only
// a and c visited, c is not at place 1, is found at 2, and b stays unwritten. A field already
// handed out gives null. Items of a list have no names and read on from the list's bytes. The
// returned reader is shared, so it serves one field at a time.
ByteReader* BinaryFieldWriter::value(const char* name) {
  if (item_) return item_;
  size_t found = count_;
  if (next_ < count_ && std::strcmp(saved_[next_].name, name) == 0) {
    found = next_;
  } else {
    for (size_t i = 0; i < count_ && found == count_; ++i)
      if (std::strcmp(saved_[i].name, name) == 0) found = i;
  }
  if (found == count_ || written_[found]) return nullptr;
  written_[found] = true;
  next_ = found + 1;
  const SavedField& s = saved_[found];
  reader_ = ByteReader(s.value, static_cast<size_t>(s.end - s.value));
  label_ = s.name;
  return &reader_;
}

ValueTag BinaryFieldWriter::tag() {
  ByteReader& r = item_ ? *item_ : reader_;
  std::uint8_t t = r.byte();
  // Checked before the cast, so callers only ever compare tags that the enum names.
  if (t > static_cast<std::uint8_t>(ValueTag::list)) wrongKind("a value the game writes");
  return static_cast<ValueTag>(t);
}

void BinaryFieldWriter::wrongKind(const char* takes) {
  // label_ still holds the list's name while its items are read, so an item is described without
  // one.
  std::string label = item_ ? "a list item" : "'" + std::string(label_) + "'";
  throw InputError(label + " takes " + takes);
}

float BinaryFieldWriter::number(const host::Range& r) {
  float v = (item_ ? *item_ : reader_).f32();
  // Tested apart from the range, so an infinite or NaN value gets its own message.
  if (!std::isfinite(v)) wrongKind("a number that fits a float");
  if (!r.holds(v)) wrongKind(("numbers " + describeRange(r)).c_str());
  return v;
}

void BinaryFieldWriter::numbers(float* out, size_t n, const host::Range& r) {
  for (size_t i = 0; i < n; ++i) out[i] = number(r);
}

bool BinaryFieldWriter::field(const char* name, bool& v) {
  if (!value(name)) return false;
  // The tag alone carries the value, so no bytes follow it.
  ValueTag t = tag();
  if (t != ValueTag::yes && t != ValueTag::no) wrongKind("true or false");
  v = t == ValueTag::yes;
  return true;
}

bool BinaryFieldWriter::field(const char* name, int& v, const host::Range& r) {
  ByteReader* in = value(name);
  if (!in) return false;
  if (tag() != ValueTag::whole) wrongKind("a whole number");
  std::int64_t n = in->signedVarint();
  // Compared while still 64 bits wide: 4294967296 would otherwise be cut to 0 by the cast and
  // could pass as in range.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ||
      !r.holds(static_cast<double>(n)))
    wrongKind(("whole numbers " + describeRange(r)).c_str());
  v = static_cast<int>(n);
  return true;
}

bool BinaryFieldWriter::field(const char* name, float& v, const host::Range& r) {
  if (!value(name)) return false;
  if (tag() != ValueTag::number) wrongKind("a number");
  v = number(r);
  return true;
}

bool BinaryFieldWriter::field(const char* name, std::string& v) {
  ByteReader* in = value(name);
  if (!in) return false;
  if (tag() != ValueTag::text) wrongKind("a text");
  v = std::string(textAt_(in->varint()));
  return true;
}

bool BinaryFieldWriter::field(const char* name, host::Vec2& v, const host::Range& r) {
  if (!value(name)) return false;
  if (tag() != ValueTag::vec2) wrongKind("two numbers");
  // Read into a local array first, so a bad second number throws before v has changed at all.
  float n[2];
  numbers(n, 2, r);
  v = {n[0], n[1]};
  return true;
}

bool BinaryFieldWriter::field(const char* name, host::Vec3& v, const host::Range& r) {
  if (!value(name)) return false;
  if (tag() != ValueTag::vec3) wrongKind("three numbers");
  float n[3];
  numbers(n, 3, r);
  v = {n[0], n[1], n[2]};
  return true;
}

bool BinaryFieldWriter::field(const char* name, host::Color& v, const host::Range& r) {
  if (!value(name)) return false;
  if (tag() != ValueTag::color) wrongKind("a colour of four numbers");
  float n[4];
  numbers(n, 4, r);
  v = {n[0], n[1], n[2], n[3]};
  return true;
}

bool BinaryFieldWriter::field(const char* name, host::HandleField& v) {
  ByteReader* in = value(name);
  if (!in) return false;
  // An empty handle clears the reference; for any other, assignHandle_ reads on from just after
  // the tag, in whatever form writeHandle_ gave it.
  ValueTag t = tag();
  if (t == ValueTag::none)
    v.ref.reset();
  else if (t == ValueTag::handle)
    assignHandle_(v, *in);
  else
    wrongKind("a handle");
  return true;
}

template <class T, class Lookup>
void BinaryFieldWriter::named(const T*& v, Lookup lookup, const char* kind) {
  // The caller has already run value(), so the right reader is in place: the list's when inside
  // one, else the field's own.
  ByteReader& in = item_ ? *item_ : reader_;
  ValueTag t = tag();
  if (t == ValueTag::none) {
    v = nullptr;
    return;
  }
  if (t != ValueTag::text) wrongKind((std::string("a ") + kind + " by its name").c_str());
  std::string name(textAt_(in.varint()));
  const T* found = lookup(name);
  // An unknown name throws and leaves v as it was; null is stored only for the none tag.
  if (!found) throw InputError(std::string("no ") + kind + " named \"" + name + "\"");
  v = found;
}

bool BinaryFieldWriter::field(const char* name, const host::Sprite*& v) {
  if (!value(name)) return false;
  named(
      v, [&](const std::string& n) { return assets_.sprite(n); }, "picture");
  return true;
}

bool BinaryFieldWriter::field(const char* name, const host::AudioClip*& v) {
  if (!value(name)) return false;
  named(
      v, [&](const std::string& n) { return assets_.clip(n); }, "clip");
  return true;
}

bool BinaryFieldWriter::field(const char* name, const host::Material*& v) {
  if (!value(name)) return false;
  named(
      v, [&](const std::string& n) { return assets_.material(n); }, "material");
  return true;
}

bool BinaryFieldWriter::list(const char* name, host::ListField& items) {
  ByteReader* in = value(name);
  if (!in) return false;
  if (tag() != ValueTag::list) wrongKind("a list");
  // Each item takes at least its tag byte, so a count greater than the bytes left throws before
  // the list is resized. With 3 bytes left, a count of 1000 is refused.
  size_t n = in->count();
  items.resize(n);
  // While item_ is set, value() hands it to every item. A list within a list reads from the same
  // bytes, and restoring the outer reader lets the remaining items carry on after it.
  ByteReader* outer = item_;
  item_ = in;
  for (size_t i = 0; i < n; ++i) items.visit(*this, i);
  item_ = outer;
  return true;
}

}  // namespace app
