#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Vec.h"

namespace app {

/// Values are a few bytes long: a loop beats a call to memcmp.
inline bool sameBytes(const std::uint8_t* a, const std::uint8_t* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// Writes v as a variable-length integer (7 bits a byte) into `out` (room for 10 bytes), and
/// returns how many bytes it took.
inline size_t encodeVarint(std::uint64_t v, std::uint8_t* out) {
  size_t n = 0;
  while (v >= 0x80) {
    out[n++] = static_cast<std::uint8_t>(v | 0x80);
    v >>= 7;
  }
  out[n++] = static_cast<std::uint8_t>(v);
  return n;
}
inline std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

/// Appends numbers as numbers: whole numbers as variable-length integers (7 bits a byte),
/// floats as their four bytes, little-endian as every machine the game runs on keeps them.
class ByteWriter {
 public:
  std::vector<std::uint8_t>& bytes() { return out_; }
  const std::vector<std::uint8_t>& bytes() const { return out_; }
  size_t size() const { return out_.size(); }

  void byte(std::uint8_t b) { out_.push_back(b); }
  void varint(std::uint64_t v) {
    if (v < 0x80)
      out_.push_back(static_cast<std::uint8_t>(v));
    else
      longVarint(v);
  }
  void signedVarint(std::int64_t v) { varint(zigzag(v)); }
  template <class Plain>
  void raw(const Plain& v) {
    append(reinterpret_cast<const std::uint8_t*>(&v), sizeof v);
  }
  void f32(float v) { raw(v); }
  void vec2(host::Vec2 v) { raw(v); }
  void vec3(host::Vec3 v) { raw(v); }
  void text(std::string_view s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void append(const std::uint8_t* data, size_t n) {
    if (n > 16) {
      out_.insert(out_.end(), data, data + n);
      return;
    }
    for (size_t i = 0; i < n; ++i) out_.push_back(data[i]);  // a value: a few bytes
  }
  void reserve(size_t n) { out_.reserve(n); }

 private:
  void longVarint(std::uint64_t v);

  std::vector<std::uint8_t> out_;
};

/// Reads what a ByteWriter wrote, never past its end: a read that would go past it, or a
/// number too long to be one, throws InputError("the snapshot is cut short or damaged").
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  bool atEnd() const { return at_ == end_; }
  size_t left() const { return static_cast<size_t>(end_ - at_); }
  const std::uint8_t* position() const { return at_; }

  std::uint8_t byte();
  std::uint64_t varint();
  std::int64_t signedVarint();
  /// A count of things each at least `least` bytes long: never more than could be there.
  size_t count(size_t least = 1);
  float f32() { return rawOf<float>(); }
  double f64() { return rawOf<double>(); }
  host::Vec2 vec2() { return rawOf<host::Vec2>(); }
  host::Vec3 vec3() { return rawOf<host::Vec3>(); }
  std::string_view text();
  /// Skips n bytes, returning where they start.
  const std::uint8_t* skip(size_t n);

 private:
  template <class Plain>
  Plain rawOf() {
    Plain v;
    std::memcpy(&v, skip(sizeof v), sizeof v);
    return v;
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

}  // namespace app
