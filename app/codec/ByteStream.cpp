/*
 * Holds the bounds-checked reads of a snapshot and the longer case of writing a number; the reads
 * here take their bytes through skip(), which refuses to pass the end.
 */
#include "app/codec/ByteStream.h"

#include "app/codec/InputError.h"

namespace app {

namespace {
[[noreturn]] void damaged() { throw InputError("the snapshot is cut short or damaged"); }
}  // namespace

void ByteWriter::longVarint(std::uint64_t v) {
  std::uint8_t b[10];
  size_t n = encodeVarint(v, b);
  for (size_t i = 0; i < n; ++i) out_.push_back(b[i]);
}

const std::uint8_t* ByteReader::skip(size_t n) {
  if (n > left()) damaged();
  const std::uint8_t* from = at_;
  at_ += n;
  return from;
}

std::uint8_t ByteReader::byte() { return *skip(1); }

std::uint64_t ByteReader::varint() {
  std::uint64_t v = 0;
  // The bytes 0xAC 0x02 give 44 + (2 << 7) = 300. Ten bytes that all ask for another are refused.
  for (int shift = 0; shift < 64; shift += 7) {
    std::uint8_t b = byte();
    v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  damaged();
}

std::int64_t ByteReader::signedVarint() {
  std::uint64_t v = varint();
  // Undoes zigzag: 4 gives 2, and 3 gives 1 ^ -1 = -2.
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

size_t ByteReader::count(size_t least) {
  std::uint64_t n = varint();
  // Dividing the bytes left avoids the overflow that multiplying n could cause.
  if (n > left() / (least ? least : 1)) damaged();
  return static_cast<size_t>(n);
}

std::string_view ByteReader::text() {
  size_t n = count();
  return {reinterpret_cast<const char*>(skip(n)), n};
}

}  // namespace app
