/*
 * Writes only those fields of a component that differ from a template's, judging most of them by
 * their encoded bytes. A field is first matched to its template span, then settle() picks the
 * bytes to compare with or drops the field, and a differing value is appended as place, tag and
 * value. writePlain_ turns off the comparison made here for plain values, so they are written even
 * when equal. Nothing is stored in the component, so the calls return false.
 */
#include "app/codec/ChangedFieldReader.h"

#include "host/core/Assets.h"

namespace app {

// Returns false only when keep_ refuses the field. True with their_ null means that the template
// has no such field at this place, so nothing can match and the value is written. A span passed in
// skips both keep_ and the lookup.
bool ChangedFieldReader::settle(const char* name, const FieldSpan* s) {
  if (!s) {
    their_ = nullptr;
    if (keep_ && !keep_(name)) return false;
    size_t k = visited_ - 1;
    if (!theirs_ || k >= theirs_->spans.size()) return true;
    s = &theirs_->spans[k];
    if (s->name != name && std::strcmp(s->name, name) != 0) return true;
  }
  their_ = theirBytes() + s->begin;
  theirSize_ = s->end - s->begin;
  place_ = s->field;
  return true;
}

bool ChangedFieldReader::sameWritten(size_t valueAt) const {
  return their_ && out_.size() - valueAt == theirSize_ &&
         sameBytes(out_.bytes().data() + valueAt, their_, theirSize_);
}

// Compares the words and not the ids, so writeText can drop an equal text before asking textId_
// for an id. The atEnd() test makes sure that the id fills the rest of the span.
bool ChangedFieldReader::sameText(std::string_view text) const {
  if (!their_ || theirSize_ < 2 || their_[0] != static_cast<std::uint8_t>(ValueTag::text))
    return false;
  ByteReader in(their_ + 1, theirSize_ - 1);
  std::uint64_t id = in.varint();
  return in.atEnd() && textAt_(id) == text;
}

// Needs settle() to have run for this field: it sets place_ along with their_, and a matched field
// reuses the template's place without a lookup.
void ChangedFieldReader::put(const char* name) {
  out_.varint(their_ ? place_ : names_->placeOf(name, visited_ - 1));
  ++written_;
}

// Undoes one put() and all that was written after it; at must be the size from just before that
// put().
void ChangedFieldReader::takeBack(size_t at) {
  out_.bytes().resize(at);
  --written_;
}

bool ChangedFieldReader::writeTag(const char* name, const FieldSpan* s, ValueTag tag, bool plain) {
  bool held = s != nullptr;  // already held against the template's where the span is known
  if (!settle(name, s)) return false;
  std::uint8_t t = static_cast<std::uint8_t>(tag);
  if (!held && !(plain && writePlain_) && their_ && theirSize_ == 1 && their_[0] == t) return false;
  put(name);
  out_.byte(t);
  return false;
}

bool ChangedFieldReader::writeWhole(const char* name, const FieldSpan* s, int v) {
  if (!settle(name, s)) return false;
  std::uint8_t value[17] = {static_cast<std::uint8_t>(ValueTag::whole)};
  // For -3 the zigzag is 5, so the value is the tag and one byte, and n is 2.
  size_t n = 1 + encodeVarint(zigzag(v), value + 1);
  if (!writePlain_ && their_ && theirSize_ == n && sameBytes(their_, value, n)) return false;
  put(name);
  out_.append(value, n);
  return false;
}

bool ChangedFieldReader::writeNumbers(const char* name, const FieldSpan* s, ValueTag tag,
                                      const float* v, size_t n, bool plain) {
  bool held = s != nullptr;
  if (!settle(name, s)) return false;
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;  // stays as the template has it
  // Room for the tag and four floats, 1 + 4 * 4 bytes, so n may be at most 4.
  std::uint8_t value[17] = {static_cast<std::uint8_t>(tag)};
  std::memcpy(value + 1, v, n * sizeof(float));
  if (!held && !(plain && writePlain_) && their_ && theirSize_ == 1 + n * sizeof(float) &&
      sameBytes(their_, value, theirSize_))
    return false;
  put(name);
  out_.append(value, 1 + n * sizeof(float));
  return false;
}

bool ChangedFieldReader::writeText(const char* name, const FieldSpan* s, ValueTag tag,
                                   std::string_view text, bool plain) {
  if (!settle(name, s)) return false;
  if (!(plain && writePlain_) && sameText(text)) return false;
  put(name);
  out_.byte(static_cast<std::uint8_t>(tag));
  out_.varint(textId_(text));
  return false;
}

bool ChangedFieldReader::field(const char* name, host::HandleField& v) {
  const FieldSpan* s = templateSpan(name);
  bool none = !v.ref.resolveSlot();
  if (none && s && sameTag(*s, ValueTag::none)) return false;
  if (!settle(name, s)) return false;
  // Built apart from the output, because its length is known only after writeHandle_ has run and
  // the place has to come before it. An equal handle then leaves the output untouched.
  ByteWriter& value = handle_;
  value.bytes().clear();
  if (none) {
    value.byte(static_cast<std::uint8_t>(ValueTag::none));
  } else {
    value.byte(static_cast<std::uint8_t>(ValueTag::handle));
    writeHandle_(v.ref, value);
  }
  if (their_ && value.size() == theirSize_ && sameBytes(value.bytes().data(), their_, theirSize_))
    return false;
  put(name);
  out_.append(value.bytes().data(), value.size());
  return false;
}

template <class Named>
bool ChangedFieldReader::named(const char* name, const Named* v) {
  const FieldSpan* s = templateSpan(name);
  // Comparing pointers spares the name lookup. Where they differ, writeText still compares the
  // names, so another asset of the same name counts as unchanged.
  if (s && (v ? s->value == v : sameTag(*s, ValueTag::none))) return false;  // the same one
  if (!v) return writeTag(name, s, ValueTag::none, false);
  return writeText(name, s, ValueTag::text, v->name, false);
}

bool ChangedFieldReader::field(const char* name, const host::Sprite*& v) { return named(name, v); }
bool ChangedFieldReader::field(const char* name, const host::AudioClip*& v) {
  return named(name, v);
}
bool ChangedFieldReader::field(const char* name, const host::Material*& v) {
  return named(name, v);
}

// A list is written whole, as a BinaryFieldReader writes it, and taken back where it equals the
// template's or holds a number that is not finite.
bool ChangedFieldReader::list(const char* name, host::ListField& items) {
  const FieldSpan* s = templateSpan(name);
  // An empty list is exactly a tag and a zero count, so two empty ones are matched without writing
  // anything.
  if (items.size() == 0 && s && s->end - s->begin == 2 &&
      theirBytes()[s->begin] == static_cast<std::uint8_t>(ValueTag::list) &&
      theirBytes()[s->begin + 1] == 0)
    return false;
  if (!settle(name, s)) return false;
  // Two positions are kept: this one, before the place, is where takeBack() cuts, while valueAt
  // leaves the place out of the comparison with the template's bytes.
  size_t at = out_.size();
  put(name);
  size_t valueAt = out_.size();
  listSpans_.clear();
  BinaryFieldReader reader(*names_, textId_, writeHandle_, out_, listSpans_);
  reader.list(name, items);
  // The reader made one span, for the whole list, so a single number that is not finite in any
  // item drops the list and the template's stays.
  if (!listSpans_.back().finite || sameWritten(valueAt)) takeBack(at);
  return false;
}

}  // namespace app
