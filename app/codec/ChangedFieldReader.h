#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/codec/BinaryFields.h"

namespace app {

/// A component's fields as a BinaryFieldReader read them: the values and one span a field. Held
/// against by a ChangedFieldReader, a text field's span points at its text (as a std::string).
struct FieldsRead {
  ByteWriter bytes;
  std::vector<FieldSpan> spans;
};

/// Reads every field of a component and writes, as a snapshot holds them (each field's place,
/// then its value), only those that differ from the template's own component: what a
/// BinaryFieldReader read of it at the same place in the list. A value is held against the
/// template's where it stands, so an unchanged field costs a compare and nothing is written for
/// it. A number that is not finite is never written; with `writePlain`, true or false, numbers
/// and texts are written even where they equal the template's.
class ChangedFieldReader : public host::Fields {
 public:
  using TextAt = std::function<std::string_view(std::uint64_t)>;
  ChangedFieldReader(const BinaryFieldReader::TextId& textId, const TextAt& textAt,
                     const BinaryFieldReader::WriteHandle& writeHandle, ByteWriter& out)
      : textId_(textId), textAt_(textAt), writeHandle_(writeHandle), out_(out) {}

  /// Starts on a component whose kind has these field names, with what to hold its values
  /// against (null for no template, when every field is written); `keep`, when given, takes
  /// the fields to write.
  void start(FieldNames& names, const FieldsRead* theirs, bool writePlain,
             bool (*keep)(const char*) = nullptr) {
    names_ = &names;
    theirs_ = theirs;
    theirCount_ = theirs && !keep ? theirs->spans.size() : 0;
    theirSpans_ = theirs ? theirs->spans.data() : nullptr;
    theirBytes_ = theirs ? theirs->bytes.bytes().data() : nullptr;
    writePlain_ = writePlain;
    keep_ = keep;
    visited_ = written_ = 0;
  }
  /// The fields written since start().
  size_t written() const { return written_; }

  // Each field is first held against the template's at its place, with nothing called: an
  // equal one ends there. Any other goes to the full visit below.
  bool field(const char* name, bool& v) override {
    ValueTag tag = v ? ValueTag::yes : ValueTag::no;
    const FieldSpan* s = templateSpan(name);
    if (s && !writePlain_ && sameTag(*s, tag)) return false;
    return writeTag(name, s, tag, true);
  }
  bool field(const char* name, int& v, const host::Range&) override {
    const FieldSpan* s = templateSpan(name);
    std::uint64_t z = zigzag(v);
    if (s && !writePlain_ && z < 0x80 && s->end - s->begin == 2 &&
        theirBytes()[s->begin] == static_cast<std::uint8_t>(ValueTag::whole) &&
        theirBytes()[s->begin + 1] == z)
      return false;
    return writeWhole(name, s, v);
  }
  bool field(const char* name, float& v, const host::Range&) override {
    const float n[1] = {v};
    return numbers(name, ValueTag::number, n, true);
  }
  bool field(const char* name, std::string& v) override {
    const FieldSpan* s = templateSpan(name);
    if (s && !writePlain_ && s->plain && s->value &&
        *static_cast<const std::string*>(s->value) == v)
      return false;
    return writeText(name, s, ValueTag::text, v, true);
  }
  bool field(const char* name, host::Vec2& v, const host::Range&) override {
    const float n[2] = {v.x, v.y};
    return numbers(name, ValueTag::vec2, n, false);
  }
  bool field(const char* name, host::Vec3& v, const host::Range&) override {
    const float n[3] = {v.x, v.y, v.z};
    return numbers(name, ValueTag::vec3, n, false);
  }
  bool field(const char* name, host::Color& v, const host::Range&) override {
    const float n[4] = {v.r, v.g, v.b, v.a};
    return numbers(name, ValueTag::color, n, false);
  }
  bool field(const char* name, host::HandleField& v) override;
  bool field(const char* name, const host::Sprite*& v) override;
  bool field(const char* name, const host::AudioClip*& v) override;
  bool field(const char* name, const host::Material*& v) override;
  bool list(const char* name, host::ListField& items) override;

 private:
  const std::uint8_t* theirBytes() const { return theirBytes_; }
  /// Steps to the next field: the template's span of it when the template lists a field of
  /// the same name there (the same list names its fields with the same literals).
  const FieldSpan* templateSpan(const char* name) {
    size_t k = visited_++;
    if (k >= theirCount_) return nullptr;
    const FieldSpan* s = theirSpans_ + k;
    return s->name == name ? s : nullptr;
  }
  bool sameTag(const FieldSpan& s, ValueTag tag) const {
    return s.end - s.begin == 1 && theirBytes()[s.begin] == static_cast<std::uint8_t>(tag);
  }
  template <size_t N>
  bool sameNumbers(const FieldSpan& s, ValueTag tag, const float (&v)[N]) const {
    const std::uint8_t* at = theirBytes() + s.begin;
    if (s.end - s.begin != 1 + 4 * N || at[0] != static_cast<std::uint8_t>(tag)) return false;
    float theirs[N];
    std::memcpy(theirs, at + 1, sizeof theirs);
    for (size_t i = 0; i < N; ++i)  // bit for bit: a zero's sign is kept too
      if (std::memcmp(&theirs[i], &v[i], sizeof(float)) != 0) return false;
    return true;
  }
  template <size_t N>
  bool numbers(const char* name, ValueTag tag, const float (&v)[N], bool plain) {
    const FieldSpan* s = templateSpan(name);
    if (s && !(plain && writePlain_) && sameNumbers(*s, tag, v)) return false;
    return writeNumbers(name, s, tag, v, N, plain);
  }
  template <class Named>
  bool named(const char* name, const Named* v);

  // The full visit of the field just stepped to, `s` when the template's span of it is known:
  // the template's value of it, when the template lists it at that place, is their_ (tag and
  // payload, theirSize_ bytes); false when `keep` leaves it out.
  bool settle(const char* name, const FieldSpan* s);
  bool sameWritten(size_t valueAt) const;
  bool sameText(std::string_view text) const;
  void put(const char* name);
  void takeBack(size_t at);
  // Out of line, so that the compares above need nothing saved or set up for a call.
  [[gnu::noinline]] bool writeTag(const char* name, const FieldSpan* s, ValueTag tag, bool plain);
  [[gnu::noinline]] bool writeWhole(const char* name, const FieldSpan* s, int v);
  [[gnu::noinline]] bool writeNumbers(const char* name, const FieldSpan* s, ValueTag tag,
                                      const float* v, size_t n, bool plain);
  [[gnu::noinline]] bool writeText(const char* name, const FieldSpan* s, ValueTag tag,
                                   std::string_view text, bool plain);

  FieldNames* names_ = nullptr;
  const BinaryFieldReader::TextId& textId_;
  const TextAt& textAt_;
  const BinaryFieldReader::WriteHandle& writeHandle_;
  ByteWriter& out_;
  const FieldsRead* theirs_ = nullptr;
  size_t theirCount_ = 0;  ///< none with `keep`: every field it takes is written
  const FieldSpan* theirSpans_ = nullptr;
  const std::uint8_t* theirBytes_ = nullptr;
  bool writePlain_ = false;
  bool (*keep_)(const char*) = nullptr;
  size_t visited_ = 0, written_ = 0;
  const std::uint8_t* their_ = nullptr;
  size_t theirSize_ = 0;
  std::uint32_t place_ = 0;  ///< the field's place in the names, where their_ is set
  std::vector<FieldSpan> listSpans_;
  ByteWriter handle_;  ///< a handle as it would be written
};

}  // namespace app
