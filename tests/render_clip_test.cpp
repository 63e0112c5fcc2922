// What reaches SDL's rasteriser is only what lies on screen, in pieces it can draw: the
// screen's own rectangle at most, and a turned picture in small tiles.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GameFixture.h"
#include "app/script/ScriptDriver.h"
#include "host/render/Camera.h"
#include "host/render/ScreenClip.h"
#include "host/render/Screenshot.h"
#include "host/render/SdlRenderer.h"
#include "host/render/SpriteRenderer.h"

namespace {

constexpr int kW = 1280, kH = 720;

SDL_Vertex corner(float x, float y, float u, float v) {
  return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

// A picture's quad: corners clockwise on screen from the top left, its texture upright.
struct QuadCase {
  const char* name;
  SDL_Vertex corners[4];
};

QuadCase upright(const char* name, float x0, float y0, float x1, float y1) {
  return {name,
          {corner(x0, y0, 0, 0), corner(x1, y0, 1, 0), corner(x1, y1, 1, 1), corner(x0, y1, 0, 1)}};
}

QuadCase turned(const char* name, float cx, float cy, float half, float degrees) {
  float c = std::cos(degrees * 3.14159265f / 180) * half,
        s = std::sin(degrees * 3.14159265f / 180) * half;
  return {name,
          {corner(cx - c + s, cy - s - c, 0, 0), corner(cx + c + s, cy + s - c, 1, 0),
           corner(cx + c - s, cy + s + c, 1, 1), corner(cx - c - s, cy - s + c, 0, 1)}};
}

class OnScreen : public ::testing::TestWithParam<QuadCase> {};

// Whatever the quad, every corner handed on lies on screen, every triangle fits the tile
// bound unless it is one upright rectangle, and each texture coordinate is where the picture's
// own map puts that point.
TEST_P(OnScreen, OnlyTheVisiblePartInDrawablePieces) {
  const QuadCase& q = GetParam();
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  host::addOnScreen(q.corners, kW, kH, v, idx);
  ASSERT_EQ(idx.size() % 3, 0u);
  // The map from texture to screen: origin at corner 0, u along 0→1, v along 0→3.
  auto at = [&](float u, float t) {
    const SDL_FPoint& o = q.corners[0].position;
    const SDL_FPoint& a = q.corners[1].position;
    const SDL_FPoint& b = q.corners[3].position;
    return SDL_FPoint{o.x + (a.x - o.x) * u + (b.x - o.x) * t,
                      o.y + (a.y - o.y) * u + (b.y - o.y) * t};
  };
  for (const SDL_Vertex& c : v) {
    EXPECT_GE(c.position.x, 0);
    EXPECT_LE(c.position.x, kW);
    EXPECT_GE(c.position.y, 0);
    EXPECT_LE(c.position.y, kH);
    SDL_FPoint p = at(c.tex_coord.x, c.tex_coord.y);
    EXPECT_NEAR(p.x, c.position.x, 0.05f + 1e-5f * std::fabs(p.x));
    EXPECT_NEAR(p.y, c.position.y, 0.05f + 1e-5f * std::fabs(p.y));
  }
  if (v.size() == 4 && idx.size() == 6) return;  // one upright rectangle, copied whole by SDL
  for (size_t i = 0; i < idx.size(); i += 3) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int k = 0; k < 3; ++k) {
      x0 = std::min(x0, v[idx[i + k]].position.x);
      x1 = std::max(x1, v[idx[i + k]].position.x);
      y0 = std::min(y0, v[idx[i + k]].position.y);
      y1 = std::max(y1, v[idx[i + k]].position.y);
    }
    EXPECT_LE(x1 - x0, host::kRasterTile + 0.01f);
    EXPECT_LE(y1 - y0, host::kRasterTile + 0.01f);
  }
}

// The covered area: what was asked, less what falls off screen.
float area(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  float sum = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    const SDL_FPoint &a = v[idx[i]].position, &b = v[idx[i + 1]].position,
                     &c = v[idx[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

struct AreaCase {
  const char* name;
  QuadCase quad;
  float expected;
};

class OnScreenArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(OnScreenArea, CoversExactlyTheVisiblePart) {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  host::addOnScreen(GetParam().quad.corners, kW, kH, v, idx);
  EXPECT_NEAR(area(v, idx), GetParam().expected, 1 + GetParam().expected * 1e-4f);
}

std::string caseName(const ::testing::TestParamInfo<QuadCase>& i) { return i.param.name; }
std::string areaName(const ::testing::TestParamInfo<AreaCase>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(Quads, OnScreen,
                         ::testing::Values(upright("inside", 100, 100, 200, 150),
                                           upright("huge_background", -30000, -20000, 40000, 30000),
                                           upright("straddling_the_right_edge", 1200, 300, 1400,
                                                   400),
                                           turned("turned_inside", 640, 360, 50, 30),
                                           turned("turned_background", 640, 360, 50000, 50),
                                           turned("turned_far_off", 100000, 100000, 1000, 50),
                                           turned("turned_through_a_corner", 0, 0, 300, 20)),
                         caseName);

INSTANTIATE_TEST_SUITE_P(
    Quads, OnScreenArea,
    ::testing::Values(AreaCase{"inside", upright("", 100, 100, 200, 150), 5000},
                      AreaCase{"whole_screen", upright("", -1e6f, -1e6f, 1e6f, 1e6f), kW* kH},
                      AreaCase{"turned_whole_screen", turned("", 640, 360, 1e5f, 50), kW* kH},
                      AreaCase{"half_off_the_left", upright("", -50, 0, 50, 10), 500},
                      AreaCase{"wholly_off", upright("", 2000, 0, 2100, 10), 0},
                      AreaCase{"not_finite", upright("", NAN, 0, 10, 10), 0}),
    areaName);

// The whole game, screenshots the player can ask for: a large screen zoomed in, and a turned
// background at every camera size. Each must come out, within a bounded peak of memory.
class GameScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("stickbox_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  static long peakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
  }
  // The peak is set back to what is resident now, so each shot is measured on its own.
  static void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

  // Takes a shot and gives the peak memory it needed above what was resident before, in MB.
  double shoot(const std::string& name) {
    resetPeak();
    long before = peakKb();
    std::string error;
    EXPECT_TRUE(host::saveScreenshot(game.world, (folder / name).string(), error)) << error;
    return (peakKb() - before) / 1024.0;
  }

  SDL_Color pixel(const std::string& name, int x, int y) {
    SDL_Surface* s = IMG_Load((folder / name).string().c_str());
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
  }

  std::filesystem::path folder;
  game_test::GameWorld game;
};

TEST_F(GameScreenshot, LargeScreenZoomedInFourTimes) {
  game.world.screenWidth = 5120;
  game.world.screenHeight = 2880;
  game.frames(2);
  shoot("warm.png");  // the pictures are rasterised once, at first use
  std::ostringstream out, err;
  int status = app::runScriptText(game.world,
                                  "frames 2\nclick zoomI\nframes 30\nclick zoomI\nframes 30\n"
                                  "click zoomI\nframes 30\nclick zoomI\nframes 30\n",
                                  out, err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_LT(game.camera().orthographicSize, 5);
  // The picture itself is 5120 × 2880 × 4 bytes (59 MB); the drawing adds no more than that.
  EXPECT_LT(shoot("large.png"), 160);
}

// The default background is drawn where it stands, upright and scaled far past the screen.
TEST_F(GameScreenshot, UprightBackgroundIsDrawn) {
  game.frames(2);
  shoot("default.png");
  SDL_Color sky = pixel("default.png", 640, 360);
  host::Color clear = game.camera().background;
  EXPECT_FALSE(std::abs(sky.r - clear.r * 255) < 3 && std::abs(sky.g - clear.g * 255) < 3 &&
               std::abs(sky.b - clear.b * 255) < 3)
      << "the camera's clear colour shows where the background should be";
}

class TurnedBackground : public GameScreenshot, public ::testing::WithParamInterface<float> {};

TEST_P(TurnedBackground, EveryCameraSize) {
  game.frames(2);
  shoot("warm.png");  // the pictures are rasterised once, at first use
  host::Object* bg = game.find("bg1");
  ASSERT_NE(bg, nullptr);
  bg->setRotation(50);
  game.camera().orthographicSize = GetParam();
  game.frames(1);
  EXPECT_LT(shoot("turned.png"), 64);  // the 1280 × 720 picture is 3.5 MB
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurnedBackground,
                         ::testing::Values(0.3f, 0.358f, 0.5f, 0.8f, 0.85f, 1, 2, 3, 5, 10),
                         [](const ::testing::TestParamInfo<float>& i) {
                           std::string s = std::to_string(i.param);
                           s.erase(s.find_last_not_of('0') + 1);
                           if (s.back() == '.') s.pop_back();
                           for (char& c : s)
                             if (c == '.') c = '_';
                           return "size_" + s;
                         });

// A large opaque picture is scaled once and its pixels kept while it stays where it was; moved,
// or tinted see-through, it is drawn afresh.
class KeptStretch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("stickbox_kept_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "halves.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
           "viewBox=\"0 0 200 100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
           "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
    ASSERT_EQ(assets.loadSvgFolder(folder.string()), 1);
    world.setAssets(&assets);
    world.screenWidth = 320;
    world.screenHeight = 240;
    host::Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->add<host::Camera>()->background = {0, 1, 0, 1};
    picture = world.create("picture");
    picture->setLocalScale({10, 10, 1});
    sprite = picture->add<host::SpriteRenderer>();
    sprite->sprite = assets.sprite("halves");
    world.awakenPending();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<host::SdlRenderer>(sdl);
  }
  void TearDown() override {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(folder);
  }
  SDL_Color centre() {
    renderer->render(world);
    SDL_RenderFlush(sdl);
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + 120 * surface->pitch + 160 * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  std::filesystem::path folder;
  host::Assets assets;
  host::World world;
  host::Object* picture = nullptr;
  host::SpriteRenderer* sprite = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<host::SdlRenderer> renderer;
};

TEST_F(KeptStretch, FollowsThePictureWhenItMovesOrTurnsSeeThrough) {
  picture->setLocalPosition({5, 0, 0});  // the red half over the middle of the screen
  EXPECT_GT(centre().r, 200);
  EXPECT_GT(centre().r, 200) << "drawn again from what was kept";
  picture->setLocalPosition({-5, 0, 0});  // now the blue half
  SDL_Color c = centre();
  EXPECT_GT(c.b, 200);
  EXPECT_LT(c.r, 50);
  sprite->color = {1, 1, 1, 0.5f};  // half see-through over the green background
  c = centre();
  EXPECT_GT(c.g, 80);
  EXPECT_GT(c.b, 80);
}

}  // namespace
