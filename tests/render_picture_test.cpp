/*
 * Checks how encoded pictures and the game's own SVG art become pixels. The first two tests build
 * PNG and JPEG bytes in memory and hand them to decodePicture, which returns a surface for the
 * caller to free, or null with the reason in the error string. The last test follows a sprite's
 * size through rasterSize, then checks that spriteSurface draws at that size and keeps the result.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "host/core/Assets.h"
#include "host/render/SpriteRaster.h"
#include "tests/support/PictureBytes.h"

using namespace host;

namespace {

std::vector<unsigned char> pngOf(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 20, 255));
  // The memory stream cannot grow, so the buffer leaves room for the raw pixels and some overhead:
  // 30 by 20 gives 2400 + 1024 = 3424 bytes.
  std::vector<unsigned char> bytes(size_t(w) * h * 4 + 1024);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The last argument 0 leaves the stream open, so its position can still be read as the encoded
  // length.
  IMG_SavePNG_RW(s, out, 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return bytes;
}

TEST(DownloadedPictures, DecodeWithinBoundsAndRefuseTheRest) {
  std::string error;
  SDL_Surface* ok = decodePicture(pngOf(30, 20), error);
  ASSERT_NE(ok, nullptr) << error;
  EXPECT_EQ(ok->w, 30);
  EXPECT_EQ(ok->h, 20);
  SDL_FreeSurface(ok);

  // A header claiming a huge picture is refused before anything is decoded.
  std::vector<unsigned char> huge = pngOf(4, 4);
  // A PNG keeps its width big-endian in bytes 16 to 19, and 0x1388 is 5000. The header's checksum
  // is left stale, so the size has to be judged before a decoder would reject the data.
  huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;  // width 5000
  EXPECT_EQ(decodePicture(huge, error), nullptr);
  EXPECT_NE(error.find("too large"), std::string::npos);

  // A JPEG frame header gives the height before the width, so a reader that swaps them fails here:
  // 0x10 0x00 is 4096 high, 0x00 0x20 is 32 wide.
  const unsigned char jpegHead[] = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    0, 0, 0xFF, 0xC0, 0,
                                    11,   8,    0x10, 0x00, 0x00, 0x20, 3, 0, 0,    0,    0};
  int w = 0, h = 0;
  ASSERT_TRUE(pictureDimensions({std::begin(jpegHead), std::end(jpegHead)}, w, h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 4096);

  EXPECT_EQ(decodePicture({'<', 'h', 't', 'm', 'l', '>'}, error), nullptr);
  EXPECT_EQ(decodePicture({}, error), nullptr);
}

// A JPEG's size is what its decoder reads, whatever a reader of markers would make of it: a
// frame of 8192 × 8192 behind a TEM marker is refused before a pixel is decoded.
TEST(DownloadedPictures, AJpegIsMeasuredAsItsDecoderReadsIt) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build decodes no JPEG pictures";
#endif
  std::string bomb = game_test::jpegBehindTem(8192, 8192);
  std::vector<unsigned char> bytes(bomb.begin(), bomb.end());
  int w = 0, h = 0;
  ASSERT_TRUE(pictureDimensions(bytes, w, h));
  EXPECT_EQ(w, 8192);
  EXPECT_EQ(h, 8192);
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build decodes no JPEG";
#endif
  std::string error;
  EXPECT_EQ(decodePicture(bytes, error), nullptr);
  EXPECT_NE(error.find("8192x8192 pixels is too large"), std::string::npos) << error;
  std::string jpeg = game_test::jpegBytes(2048, 2048);
  SDL_Surface* ok = decodePicture({jpeg.begin(), jpeg.end()}, error);
  ASSERT_NE(ok, nullptr) << error;
  EXPECT_EQ(ok->w, 2048);
  SDL_FreeSurface(ok);
  // The limit is on each side and not on the area: 2049 by 16 has far fewer pixels than the 2048
  // by 2048 accepted above.
  jpeg = game_test::jpegBytes(2049, 16);
  EXPECT_EQ(decodePicture({jpeg.begin(), jpeg.end()}, error), nullptr);
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// One unit is 180 pixels, so 0.56 gives 100.8 and comes out as 101. At 16 by 9 the raw 2880 by
// 1620 is scaled by 2048 / 2880, which keeps the shape at 2048 by 1152. A size of zero still gives
// one pixel.
TEST(SvgPictures, RasteriseSharpForTheClosestZoomWithinACap) {
  struct Case {
    Vec2 size;
    int w, h;
  } cases[] = {{{1, 1}, 180, 180},
               {{0.56f, 0.56f}, 101, 101},
               {{16, 9}, 2048, 1152},
               {{0.01f, 0.01f}, 2, 2},
               {{0, 0}, 1, 1}};
  for (const Case& c : cases) {
    Sprite s;
    s.size = c.size;
    int w = 0, h = 0;
    rasterSize(s, w, h);
    EXPECT_EQ(w, c.w) << c.size.x;
    EXPECT_EQ(h, c.h) << c.size.y;
  }
  // A picture built into the game rasterises once, at that size.
  Assets assets;
  ASSERT_GT(assets.loadSvgFolder(STICKBOX_SOURCE_DIR "/scene/art"), 0);
  const Sprite* head = assets.sprite("stick_head");
  ASSERT_NE(head, nullptr);
  SDL_Surface* raster = spriteSurface(*head);
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->w, 101);
  // Equal pointers show that the second call reused the first raster.
  EXPECT_EQ(spriteSurface(*head), raster);
}

}  // namespace
