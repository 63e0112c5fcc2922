#pragma once
#include <vector>

namespace host {

/// A picture to place in an atlas: its size in pixels and the group it keeps together with.
struct AtlasPicture {
  int width = 0, height = 0;
  int group = 0;
};

/// Where a picture lies: its page and the top-left pixel of the picture itself (its border lies
/// round it). Page -1: too large for a page, it needs a texture of its own.
struct AtlasPlace {
  int page = -1;
  int x = 0, y = 0;
};

struct AtlasLayout {
  std::vector<AtlasPlace> places;  ///< one for each picture, in the order given
  /// Each page is `side` pixels wide and as high as this: what its pictures use, rounded up to
  /// a power of two so that texture coordinates of whole pixels are exact.
  std::vector<int> pageHeights;
};

/// Packs pictures onto pages `side` pixels wide and high (a power of two), in rows, tallest
/// first, with `border` pixels kept free round each. The pictures of a group go in their own
/// order of groups, all on one page where they fit on one: a group starts on the page in hand
/// when it fits there whole, on a fresh page otherwise.
AtlasLayout packAtlas(const std::vector<AtlasPicture>& pictures, int side, int border);

}  // namespace host
