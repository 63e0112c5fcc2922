/*
 * Finds a picture's size straight from its bytes: at fixed offsets in a PNG, by walking the marker
 * segments up to the frame header in a JPEG.
 */
#include "host/render/PictureSize.h"

#include <algorithm>
#include <cstdint>

namespace host {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool jpegDimensions(const std::vector<unsigned char>& b, int& w, int& h) {
  size_t i = 2;
  // The bound keeps the reads, up to `i + 8`, inside the data.
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return false;
    unsigned char marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // TEM, RSTn, SOI, EOI: no length
      i += 2;
      continue;
    }
    size_t length = (size_t(b[i + 2]) << 8) | b[i + 3];
    // C4, C8 and CC lie in the range but start no frame.
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      h = (b[i + 5] << 8) | b[i + 6];
      w = (b[i + 7] << 8) | b[i + 8];
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next at 20.
    i += 2 + length;
  }
  return false;
}

}  // namespace

bool pictureDimensions(const std::vector<unsigned char>& b, int& w, int& h) {
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
    // The cap keeps the value within an int.
    w = static_cast<int>(std::min<uint32_t>(bigEndian32(&b[16]), 1u << 30));
    h = static_cast<int>(std::min<uint32_t>(bigEndian32(&b[20]), 1u << 30));
    return true;
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return jpegDimensions(b, w, h);
  return false;
}

}  // namespace host
