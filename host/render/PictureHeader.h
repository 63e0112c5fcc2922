#pragma once
#include <string>
#include <vector>

namespace host {

/// Width and height of a PNG or JPEG as its decoder reads them (libpng's png_read_info,
/// libjpeg's jpeg_read_header), before a pixel is decoded; false, with the decoder's reason,
/// when it would not take the bytes as a picture. A build without those libraries reads a PNG's
/// header itself and takes no JPEG (its picture library has none).
bool pictureHeader(const std::vector<unsigned char>& bytes, int& width, int& height,
                   std::string& error);

}  // namespace host
