#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/codec/BinaryFields.h"

namespace app {

/// A component's fields as a BinaryFieldReader read them: the values and one span a field.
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
  ChangedFieldReader(FieldNames& names, const BinaryFieldReader::TextId& textId,
                     const TextAt& textAt, const BinaryFieldReader::WriteHandle& writeHandle,
                     ByteWriter& out)
      : names_(names), textId_(textId), textAt_(textAt), writeHandle_(writeHandle), out_(out) {}

  /// What to hold the values against: null for no template, when every field is written.
  void against(const FieldsRead* theirs) {
    theirs_ = theirs;
    theirCount_ = theirs ? theirs->spans.size() : 0;
  }
  void writePlain(bool always) { writePlain_ = always; }
  /// Only the fields `keep` takes are written.
  void keepOnly(bool (*keep)(const char*)) { keep_ = keep; }
  size_t written() const { return written_; }

  bool field(const char* name, bool& v) override;
  bool field(const char* name, int& v, const host::Range&) override;
  bool field(const char* name, float& v, const host::Range&) override;
  bool field(const char* name, std::string& v) override;
  bool field(const char* name, host::Vec2& v, const host::Range&) override;
  bool field(const char* name, host::Vec3& v, const host::Range&) override;
  bool field(const char* name, host::Color& v, const host::Range&) override;
  bool field(const char* name, host::HandleField& v) override;
  bool field(const char* name, const host::Sprite*& v) override;
  bool field(const char* name, const host::AudioClip*& v) override;
  bool field(const char* name, const host::Material*& v) override;
  bool list(const char* name, host::ListField& items) override;

 private:
  /// Steps to the next field; false when `keep` leaves it out. The template's value of it, when
  /// the template lists it there, is their_ (tag and payload, theirSize_ bytes).
  bool visit(const char* name) {
    size_t k = visited_++;
    their_ = nullptr;
    if (k < theirCount_ && !keep_) {
      const FieldSpan& s = theirs_->spans[k];
      if (s.name == name) {  // the same list names its fields with the same literals
        their_ = theirs_->bytes.bytes().data() + s.begin;
        theirSize_ = s.end - s.begin;
        theirNamed_ = s.named;
        place_ = s.field;
        return true;
      }
    }
    return visitOther(name, k);
  }
  bool visitOther(const char* name, size_t k);
  template <size_t N>
  bool sameNumbers(ValueTag tag, const float (&v)[N]) const {
    if (!their_ || theirSize_ != 1 + 4 * N || their_[0] != static_cast<std::uint8_t>(tag))
      return false;
    float theirs[N];
    std::memcpy(theirs, their_ + 1, sizeof theirs);
    for (size_t i = 0; i < N; ++i)  // bit for bit: a zero's sign is kept too
      if (std::memcmp(&theirs[i], &v[i], sizeof(float)) != 0) return false;
    return true;
  }
  template <size_t N>
  bool numbers(const char* name, ValueTag tag, const float (&v)[N], bool plain) {
    if (!visit(name)) return false;
    for (float x : v)
      if (!std::isfinite(x)) return false;  // stays as the template has it
    if (!(plain && writePlain_) && sameNumbers(tag, v)) return false;
    putNumbers(name, tag, v, N);
    return false;
  }
  bool sameAs(ValueTag tag) const {
    return their_ && theirSize_ == 1 && their_[0] == static_cast<std::uint8_t>(tag);
  }
  bool sameText(ValueTag tag, std::string_view text) const;
  bool sameWritten(size_t valueAt) const;
  void put(const char* name);
  void putNumbers(const char* name, ValueTag tag, const float* v, size_t n);
  void putTag(const char* name, ValueTag tag);
  void takeBack(size_t at);
  bool text(const char* name, ValueTag tag, std::string_view text, bool plain);
  template <class Named>
  bool named(const char* name, const Named* v);

  FieldNames& names_;
  const BinaryFieldReader::TextId& textId_;
  const TextAt& textAt_;
  const BinaryFieldReader::WriteHandle& writeHandle_;
  ByteWriter& out_;
  const FieldsRead* theirs_ = nullptr;
  size_t theirCount_ = 0;
  bool writePlain_ = false;
  bool (*keep_)(const char*) = nullptr;
  size_t visited_ = 0, written_ = 0;
  const std::uint8_t* their_ = nullptr;
  size_t theirSize_ = 0;
  const void* theirNamed_ = nullptr;
  std::uint32_t place_ = 0;  ///< the field's place in the names, where their_ is set
  std::vector<FieldSpan> listSpans_;
};

}  // namespace app
