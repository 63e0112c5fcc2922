#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/Assets.h"
#include "host/core/World.h"
#include "host/render/AtlasLayout.h"
#include "host/render/Camera.h"
#include "host/render/SdlRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"

using namespace host;

namespace {

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

struct Box {
  int page, x0, y0, x1, y1;  // with the border
};

TEST(AtlasLayout, GroupsShareAPageWithoutOverlapBorderIncluded) {
  constexpr int side = 256, border = 2;
  std::vector<AtlasPicture> pictures;
  for (int i = 0; i < 40; ++i) pictures.push_back({8 + (i * 37) % 50, 6 + (i * 53) % 40, i % 3});
  pictures.push_back({300, 10, 0});   // wider than a page: a texture of its own
  pictures.push_back({252, 252, 1});  // exactly a page with its border
  pictures.push_back({0, 5, 2});      // nothing to pack
  AtlasLayout layout = packAtlas(pictures, side, border);
  ASSERT_EQ(layout.places.size(), pictures.size());
  EXPECT_EQ(layout.places[40].page, -1);
  EXPECT_EQ(layout.places[42].page, -1);
  EXPECT_EQ(layout.places[41].x, border);
  std::vector<Box> boxes;
  std::map<int, std::set<int>> pagesOfGroup;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const AtlasPlace& p = layout.places[i];
    if (p.page < 0) continue;
    ASSERT_LT(p.page, int(layout.pageHeights.size()));
    Box b{p.page, p.x - border, p.y - border, p.x + pictures[i].width + border,
          p.y + pictures[i].height + border};
    EXPECT_GE(b.x0, 0);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.x1, side);
    EXPECT_LE(b.y1, layout.pageHeights[p.page]);
    for (const Box& o : boxes)
      EXPECT_FALSE(o.page == b.page && b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1)
          << "picture " << i << " overlaps another";
    boxes.push_back(b);
    pagesOfGroup[pictures[i].group].insert(p.page);
  }
  for (int h : layout.pageHeights) EXPECT_TRUE(isPowerOfTwo(h) && h <= side) << h;
  // Group 1 does not fit beside group 0 whole (its page-sized picture), so it starts afresh.
  EXPECT_EQ(pagesOfGroup[0].size(), 1u);
  EXPECT_EQ(pagesOfGroup[2].size(), 1u);
  EXPECT_NE(*pagesOfGroup[0].begin(), *pagesOfGroup[1].begin());
}

TEST(AtlasLayout, AGroupLargerThanAPageGoesOnAsManyAsItNeeds) {
  std::vector<AtlasPicture> pictures(20, AtlasPicture{60, 60, 0});
  AtlasLayout layout = packAtlas(pictures, 128, 2);  // two rows of two to a page
  EXPECT_EQ(layout.pageHeights.size(), 5u);
  EXPECT_TRUE(packAtlas({}, 128, 2).pageHeights.empty());
}

// A scene drawn offscreen twice, each picture from a texture of its own and from an atlas: the
// pictures are the same, and the atlas draws a crowd of them in one call.
class AtlasDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("stickbox_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Red on one corner, white elsewhere, and an opaque green tile: which way a picture is
    // turned and where its edges are show in them.
    writeSvg("corner", 100, 60,
             "<rect width='100' height='60' fill='#ffffff'/><rect width='40' height='30' "
             "fill='#ff0000'/>");
    writeSvg("dot", 50, 50, "<circle cx='25' cy='25' r='20' fill='#2040ff'/>");
    writeSvg("tile", 40, 40, "<rect width='40' height='40' fill='#20c020'/>");
    writeSvg("alone", 50, 50, "<rect width='50' height='50' fill='#ffff00'/>");
    ASSERT_EQ(assets.loadSvgFolder(folder.string()), 4);
    for (const char* name : {"corner", "dot", "tile"}) assets.sprites()[name]->atlas = "crowd";
    world.setAssets(&assets);
    world.screenWidth = 320;
    world.screenHeight = 240;
    Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->add<Camera>()->background = {0.1f, 0.1f, 0.1f, 1};
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void writeSvg(const std::string& name, int w, int h, const std::string& body) {
    std::ofstream(folder / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
  }

  SpriteRenderer* sprite(const char* picture, Vec2 at, float degrees = 0, int order = 0) {
    Object* o = world.create(picture);
    o->setLocalPosition({at.x, at.y, 0});
    o->setLocalEuler({0, 0, degrees});
    auto* sr = o->add<SpriteRenderer>();
    sr->sprite = assets.sprite(picture);
    sr->sortingOrder = order;
    return sr;
  }

  // The frame's pixels and its draw calls.
  std::vector<Uint8> draw(SdlRenderer::Atlases atlases, int& calls) {
    world.awakenPending();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
      SdlRenderer renderer(sdl, atlases);
      renderer.render(world);
      SDL_RenderFlush(sdl);
      calls = renderer.drawCalls();
      if (atlases == SdlRenderer::Atlases::always) {
        EXPECT_EQ(renderer.textures().pageCount(), 1u);
      }
    }
    SDL_DestroyRenderer(sdl);
    auto* p = static_cast<Uint8*>(target->pixels);
    std::vector<Uint8> pixels(p, p + target->pitch * target->h);
    SDL_FreeSurface(target);
    return pixels;
  }

  // Share of pixels that differ by more than `tolerance` on a channel.
  static double differing(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      for (int k = 0; k < 3; ++k)
        if (std::abs(a[i + k] - b[i + k]) > tolerance) {
          ++n;
          break;
        }
    return n / double(a.size() / 4);
  }

  std::filesystem::path folder;
  Assets assets;
  World world;
};

TEST_F(AtlasDrawing, PicturesLookTheSameAndACrowdIsOneDrawCall) {
  // Upright, turned, flipped, mirrored by scale, stretched, see-through: the ways a picture is
  // drawn, in many copies, all within one sorting order as a crowd's parts are.
  for (int i = 0; i < 24; ++i) {
    Vec2 at{-5.5f + (i % 6) * 2.2f, -3.5f + (i / 6) * 2.2f};
    SpriteRenderer* sr = sprite(i % 3 == 0   ? "corner"
                                : i % 3 == 1 ? "dot"
                                             : "tile",
                                at, (i % 4) * 37.0f);
    sr->flipX = i % 5 == 0;
    if (i % 7 == 0) sr->object().setLocalScale({-1.5f, 1, 1});
    if (i % 6 == 0) sr->color = {1, 1, 1, 0.5f};
  }
  int alone = 0, packed = 0;
  std::vector<Uint8> own = draw(SdlRenderer::Atlases::unlessSoftware, alone);
  std::vector<Uint8> atlas = draw(SdlRenderer::Atlases::always, packed);
  EXPECT_EQ(packed, 1);
  EXPECT_GT(alone, 20) << "textures of their own alternate";
  EXPECT_LT(differing(own, atlas, 24), 0.002) << "the atlas shows the same pictures";
  EXPECT_LT(differing(own, atlas, 2), 0.02);
}

TEST_F(AtlasDrawing, APictureOfItsOwnOrAControlBetweenEndsTheBatch) {
  sprite("corner", {-4, 2}, 0, 0);
  sprite("dot", {-2, 2}, 0, 0);
  sprite("alone", {0, 2}, 0, 1);  // no atlas: its own texture
  sprite("tile", {2, 2}, 0, 2);
  sprite("dot", {4, 2}, 0, 2);
  Object* canvas = world.create("Canvas");
  canvas->add<Canvas>();
  for (const char* picture : {"tile", "dot"}) {
    Object* o = world.create(picture, canvas);
    o->add<UiRect>()->size = {100, 100};
    o->add<Image>()->sprite = assets.sprite(picture);
  }
  int alone = 0, packed = 0;
  std::vector<Uint8> own = draw(SdlRenderer::Atlases::unlessSoftware, alone);
  std::vector<Uint8> atlas = draw(SdlRenderer::Atlases::always, packed);
  EXPECT_EQ(packed, 3) << "atlas, the one alone, atlas again (the controls go on with it)";
  EXPECT_EQ(alone, 7);
  EXPECT_LT(differing(own, atlas, 24), 0.002);
}

}  // namespace
