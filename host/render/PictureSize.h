#pragma once
#include <vector>

namespace host {

/// Reads width and height from a PNG or JPEG header; false when it is neither. Needs no picture
/// library: downloads are measured before anything decodes them.
bool pictureDimensions(const std::vector<unsigned char>& bytes, int& width, int& height);

}  // namespace host
