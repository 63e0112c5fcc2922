#include "app/codec/ChangedFieldReader.h"

#include "host/core/Assets.h"

namespace app {

// A field the template does not list at the same place, or one left out.
bool ChangedFieldReader::visitOther(const char* name, size_t k) {
  if (keep_ && !keep_(name)) return false;
  if (k >= theirCount_) return true;
  const FieldSpan& s = theirs_->spans[k];
  if (std::strcmp(s.name, name) != 0) return true;
  their_ = theirs_->bytes.bytes().data() + s.begin;
  theirSize_ = s.end - s.begin;
  theirNamed_ = s.named;
  place_ = s.field;
  return true;
}

bool ChangedFieldReader::sameText(ValueTag tag, std::string_view text) const {
  if (!their_ || theirSize_ < 2 || their_[0] != static_cast<std::uint8_t>(tag)) return false;
  ByteReader in(their_ + 1, theirSize_ - 1);
  std::uint64_t id = in.varint();
  return in.atEnd() && textAt_(id) == text;
}

bool ChangedFieldReader::sameWritten(size_t valueAt) const {
  return their_ && out_.size() - valueAt == theirSize_ &&
         sameBytes(out_.bytes().data() + valueAt, their_, theirSize_);
}

void ChangedFieldReader::put(const char* name) {
  out_.varint(their_ ? place_ : names_.placeOf(name, visited_ - 1));
  ++written_;
}

void ChangedFieldReader::putNumbers(const char* name, ValueTag tag, const float* v, size_t n) {
  putTag(name, tag);
  out_.append(reinterpret_cast<const std::uint8_t*>(v), n * sizeof(float));
}

void ChangedFieldReader::putTag(const char* name, ValueTag tag) {
  put(name);
  out_.byte(static_cast<std::uint8_t>(tag));
}

void ChangedFieldReader::takeBack(size_t at) {
  out_.bytes().resize(at);
  --written_;
}

bool ChangedFieldReader::text(const char* name, ValueTag tag, std::string_view text, bool plain) {
  if (!(plain && writePlain_) && sameText(tag, text)) return false;
  putTag(name, tag);
  out_.varint(textId_(text));
  return false;
}

bool ChangedFieldReader::field(const char* name, bool& v) {
  if (!visit(name)) return false;
  ValueTag tag = v ? ValueTag::yes : ValueTag::no;
  if (!writePlain_ && sameAs(tag)) return false;
  putTag(name, tag);
  return false;
}

bool ChangedFieldReader::field(const char* name, int& v, const host::Range&) {
  if (!visit(name)) return false;
  std::uint8_t value[11] = {static_cast<std::uint8_t>(ValueTag::whole)};
  size_t n = 1 + encodeVarint(zigzag(v), value + 1);
  if (!writePlain_ && their_ && theirSize_ == n && sameBytes(their_, value, n)) return false;
  put(name);
  out_.append(value, n);
  return false;
}

bool ChangedFieldReader::field(const char* name, float& v, const host::Range&) {
  const float n[1] = {v};
  return numbers(name, ValueTag::number, n, true);
}

bool ChangedFieldReader::field(const char* name, std::string& v) {
  if (!visit(name)) return false;
  return text(name, ValueTag::text, v, true);
}

bool ChangedFieldReader::field(const char* name, host::Vec2& v, const host::Range&) {
  const float n[2] = {v.x, v.y};
  return numbers(name, ValueTag::vec2, n, false);
}

bool ChangedFieldReader::field(const char* name, host::Vec3& v, const host::Range&) {
  const float n[3] = {v.x, v.y, v.z};
  return numbers(name, ValueTag::vec3, n, false);
}

bool ChangedFieldReader::field(const char* name, host::Color& v, const host::Range&) {
  const float n[4] = {v.r, v.g, v.b, v.a};
  return numbers(name, ValueTag::color, n, false);
}

bool ChangedFieldReader::field(const char* name, host::HandleField& v) {
  if (!visit(name)) return false;
  bool none = !v.ref.resolveSlot();
  if (none && sameAs(ValueTag::none)) return false;
  size_t at = out_.size();
  put(name);
  size_t valueAt = out_.size();
  if (none) {
    out_.byte(static_cast<std::uint8_t>(ValueTag::none));
  } else {
    out_.byte(static_cast<std::uint8_t>(ValueTag::handle));
    writeHandle_(v.ref, out_);
  }
  if (sameWritten(valueAt)) takeBack(at);
  return false;
}

template <class Named>
bool ChangedFieldReader::named(const char* name, const Named* v) {
  if (!visit(name)) return false;
  if (v && their_ && theirNamed_ == v) return false;  // the same one, so the same name
  if (v) return text(name, ValueTag::text, v->name, false);
  if (!sameAs(ValueTag::none)) putTag(name, ValueTag::none);
  return false;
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
  if (!visit(name)) return false;
  if (items.size() == 0 && their_ && theirSize_ == 2 &&
      their_[0] == static_cast<std::uint8_t>(ValueTag::list) && their_[1] == 0)
    return false;
  size_t at = out_.size();
  put(name);
  size_t valueAt = out_.size();
  listSpans_.clear();
  BinaryFieldReader reader(names_, textId_, writeHandle_, out_, listSpans_);
  reader.list(name, items);
  if (!listSpans_.back().finite || sameWritten(valueAt)) takeBack(at);
  return false;
}

}  // namespace app
