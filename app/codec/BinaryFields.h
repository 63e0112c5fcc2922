#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/codec/ByteStream.h"
#include "host/core/Fields.h"

namespace host {
class Assets;
}

namespace app {

/// How a value is written in a compact snapshot: a tag byte, then the value.
enum class ValueTag : std::uint8_t {
  none,  ///< a handle to nothing, no picture, clip or material
  no,
  yes,
  whole,   ///< a variable-length integer, zigzagged
  number,  ///< a float
  text,    ///< the index of a text in the snapshot's table of texts
  vec2,
  vec3,
  color,
  handle,  ///< as the snapshot writes handles
  list,    ///< a count, then the items
};

/// The field names of one kind of component, in the order its field list visits them: a
/// field is written as its place in this list.
struct FieldNames {
  std::vector<const char*> names;
  /// The place of `name`, seen as the k-th field visited: k itself when it is there.
  std::uint32_t placeOf(const char* name, size_t k) {
    // The same list visits the same names in the same order, from the same literals.
    if (k < names.size() && names[k] == name) return static_cast<std::uint32_t>(k);
    return placeOfOther(name, k);
  }

 private:
  std::uint32_t placeOfOther(const char* name, size_t k);
};

/// One field as a reader wrote it: its place, and where its value lies in the reader's bytes.
struct FieldSpan {
  const char* name;  ///< as the component listed it
  std::uint32_t field;
  std::uint32_t begin, end;
  /// For a picture, clip or material, the one named; for a text, what the reader's owner
  /// points it at (null here).
  const void* value;
  bool plain;   ///< true or false, a number or a text
  bool finite;  ///< no number in it is infinite or not a number
};

/// Reads every field of a component into bytes, one span a field.
class BinaryFieldReader : public host::Fields {
 public:
  using TextId = std::function<std::uint32_t(std::string_view)>;
  using WriteHandle = std::function<void(const host::RefBase&, ByteWriter&)>;
  BinaryFieldReader(FieldNames& names, const TextId& textId, const WriteHandle& writeHandle,
                    ByteWriter& out, std::vector<FieldSpan>& spans)
      : names_(names), textId_(textId), writeHandle_(writeHandle), out_(out), spans_(spans) {}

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
  void begin(const char* name, ValueTag tag);
  void end(bool plain, bool finite);
  void number(float v);
  template <class Named>
  bool named(const char* name, const Named* v);

  FieldNames& names_;
  const TextId& textId_;
  const WriteHandle& writeHandle_;
  ByteWriter& out_;
  std::vector<FieldSpan>& spans_;
  size_t visited_ = 0;
  int depth_ = 0;  ///< inside a list: items have no names and no spans
  bool finite_ = true;
};

/// Where one saved field's value lies, by the name it was saved under.
struct SavedField {
  const char* name;
  const std::uint8_t* value;
  const std::uint8_t* end;
};

/// Writes the saved fields of one component in one visit of its field list. Every value is
/// checked as a loaded file's is (its kind, a float finite, a number within the field's
/// range, a picture, clip or material that exists) before it is stored; the component applies
/// it as it lists it. Throws InputError naming the field when a value does not fit.
class BinaryFieldWriter : public host::Fields {
 public:
  using TextAt = std::function<std::string_view(std::uint64_t)>;
  using AssignHandle = std::function<void(host::HandleField&, ByteReader&)>;
  /// At most kMostFields saved fields a component.
  static constexpr size_t kMostFields = 256;
  BinaryFieldWriter(const SavedField* saved, size_t count, const host::Assets& assets,
                    const TextAt& textAt, const AssignHandle& assignHandle)
      : saved_(saved),
        count_(count),
        assets_(assets),
        textAt_(textAt),
        assignHandle_(assignHandle) {}

  /// The saved fields that the component does not list: none when all went in.
  size_t unwritten() const;
  const char* firstUnwritten() const;

  bool field(const char* name, bool& v) override;
  bool field(const char* name, int& v, const host::Range& r) override;
  bool field(const char* name, float& v, const host::Range& r) override;
  bool field(const char* name, std::string& v) override;
  bool field(const char* name, host::Vec2& v, const host::Range& r) override;
  bool field(const char* name, host::Vec3& v, const host::Range& r) override;
  bool field(const char* name, host::Color& v, const host::Range& r) override;
  bool field(const char* name, host::HandleField& v) override;
  bool field(const char* name, const host::Sprite*& v) override;
  bool field(const char* name, const host::AudioClip*& v) override;
  bool field(const char* name, const host::Material*& v) override;
  bool list(const char* name, host::ListField& items) override;

 private:
  /// The value saved for `name`, or null when none was (a list item is always there).
  ByteReader* value(const char* name);
  ValueTag tag();
  [[noreturn]] void wrongKind(const char* takes);
  float number(const host::Range& r);
  void numbers(float* out, size_t n, const host::Range& r);
  template <class T, class Lookup>
  void named(const T*& v, Lookup lookup, const char* kind);

  const SavedField* saved_;
  size_t count_;
  const host::Assets& assets_;
  const TextAt& textAt_;
  const AssignHandle& assignHandle_;
  size_t next_ = 0;  ///< saved fields come in the order the list visits them
  std::bitset<kMostFields> written_;
  ByteReader reader_{nullptr, 0};
  ByteReader* item_ = nullptr;  ///< inside a list: its items come from here
  const char* label_ = "";
};

}  // namespace app
