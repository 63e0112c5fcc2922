#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/Assets.h"
#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/render/LineRenderer.h"
#include "host/render/Screenshot.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/core/World.h"

using namespace host;

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

// A screen of 320×240 with the camera at size 5: 24 pixels per world unit, origin at (160, 120).
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("stickbox_shot_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    writeSvg("white", 100, 100);
    // Red on one half, white on the other: they show which way a picture is turned.
    writeHalves("halves", 50, 100);
    writeHalves("tops", 100, 50);
    world.setAssets(&assets);
    world.screenWidth = 320;
    world.screenHeight = 240;
    ASSERT_EQ(assets.loadSvgFolder(folder.string()), 3);
    Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->add<Camera>()->background = {0, 0, 1, 1};
  }
  void TearDown() override { fs::remove_all(folder); }

  void writeSvg(const std::string& name, int w, int h) {
    std::ofstream(folder / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
        << "\" fill=\"#ffffff\"/></svg>";
  }

  void writeHalves(const std::string& name, int redW, int redH) {
    std::ofstream(folder / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"
           "<rect width=\""
        << redW << "\" height=\"" << redH << "\" fill=\"#ff0000\"/></svg>";
  }

  SpriteRenderer* sprite(const char* name, Vec2 at, Color tint, int order = 0,
                         const char* layer = "Default") {
    Object* o = world.create(name);
    o->setLocalPosition({at.x, at.y, 0});
    auto* sr = o->add<SpriteRenderer>();
    sr->sprite = assets.sprite("white");
    sr->color = tint;
    sr->sortingOrder = order;
    sr->sortingLayer = layer;
    return sr;
  }

  Object* control(Object* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = world.create(name, parent);
    auto* r = o->add<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = pos;
    r->size = size;
    return o;
  }

  void shoot() {
    world.awakenPending();
    std::string error;
    fs::path file = folder / "frame.png";
    ASSERT_TRUE(saveScreenshot(world, file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 320);
    ASSERT_EQ(shot->h, 240);
  }
  Rgb at(int x, int y) const {
    auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  int darkPixels(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgb c = at(x, y);
        n += c.r + c.g + c.b < 150;
      }
    return n;
  }
  void ExpectColour(int x, int y, Rgb want) const {
    Rgb c = at(x, y);
    EXPECT_NEAR(c.r, want.r, 40) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, 40) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, 40) << "at " << x << "," << y;
  }

  fs::path folder;
  Assets assets;
  World world;
  SDL_Surface* shot = nullptr;

 public:
  ~ScreenshotTest() override {
    if (shot) SDL_FreeSurface(shot);
  }
};

TEST_F(ScreenshotTest, SpritesLandWhereTheCameraPutsThemInSortingOrder) {
  sprite("left", {-4, 2}, {1, 0, 0, 1});
  // Green is in front of red by order although made first; the big grey one is on a layer
  // behind both although made last.
  sprite("front", {0.5f, 0}, {0, 1, 0, 1}, 5);
  sprite("back", {0, 0}, {1, 0, 0, 1}, 0);
  sprite("layer", {0, 0}, {0.5f, 0.5f, 0.5f, 1}, 99, "Background")->size = {4, 4};
  SpriteRenderer* bar = sprite("bar", {4, 0}, {1, 1, 0, 1});
  bar->size = {2, 0.5f};
  bar->object().setLocalEuler({0, 0, 90});
  sprite("hidden", {-4, -2}, {1, 0, 0, 1})->enabled = false;
  shoot();

  ExpectColour(64, 72, {255, 0, 0});        // (-4, 2)
  ExpectColour(64, 100, {0, 0, 255});       // just below it: background
  ExpectColour(170, 120, {0, 255, 0});      // the overlap shows the higher order
  ExpectColour(150, 120, {255, 0, 0});      // red where green does not reach
  ExpectColour(160, 160, {128, 128, 128});  // the back layer shows around them
  ExpectColour(256, 100, {255, 255, 0});    // the turned bar stands upright
  ExpectColour(256, 140, {255, 255, 0});
  ExpectColour(240, 120, {0, 0, 255});  // and is narrow across
  ExpectColour(64, 168, {0, 0, 255});   // a disabled sprite is not drawn
}

TEST_F(ScreenshotTest, LinesAreQuadsOfTheirWidthAndColour) {
  Object* o = world.create("rope");
  auto* line = o->add<LineRenderer>();
  line->points = {{-4, -3, 0}, {4, -3, 0}};
  line->startWidth = line->endWidth = 0.5f;  // 12 pixels
  line->startColor = line->endColor = {1, 1, 1, 1};
  shoot();
  ExpectColour(160, 192, {255, 255, 255});
  ExpectColour(160, 187, {255, 255, 255});
  ExpectColour(160, 201, {0, 0, 255});
  ExpectColour(40, 192, {0, 0, 255});  // past its end
}

TEST_F(ScreenshotTest, ControlsDrawOverTheWorldWithTextInside) {
  sprite("under", {5.5f, 4}, {0, 1, 0, 1});  // under the corner image
  Object* canvasObject = world.create("Canvas");
  canvasObject->add<Canvas>()->matchWidthOrHeight = 1;  // 240 / 720: a third
  Object* corner = control(canvasObject, "corner", {1, 1}, {0, 0}, {150, 150});
  corner->add<Image>()->color = {1, 0, 1, 1};
  Object* label = control(canvasObject, "label", {0, 0}, {0, 0}, {600, 150});
  auto* text = label->add<Text>();
  text->text = "MMM";
  text->fontSize = 120;
  text->color = {0, 0, 0, 1};
  text->align = Text::left;
  Object* button = control(canvasObject, "button", {0.5f, 0}, {0, 30}, {300, 90});
  button->add<Image>()->color = {1, 0.5f, 0, 1};
  button->add<Button>();
  Object* off = control(canvasObject, "off", {0, 1}, {0, 0}, {150, 150});
  off->add<Image>()->color = {1, 0, 0, 1};
  off->setActive(false);
  shoot();

  ExpectColour(295, 25, {255, 0, 255});          // the image covers the sprite beneath
  ExpectColour(25, 25, {0, 0, 255});             // an inactive control is not drawn
  ExpectColour(160, 215, {255, 128, 0});         // the button: bottom centre, 10 px up
  EXPECT_GT(darkPixels(0, 190, 200, 240), 200);  // the letters are there...
  EXPECT_EQ(darkPixels(0, 0, 320, 180), 0);      // ...and only inside their box
}

// A negative scale turns the picture over on that axis, for sprites and controls alike; the
// picture still covers the same area.
TEST_F(ScreenshotTest, NegativeScalesDrawPicturesMirrored) {
  struct Case {
    const char* name;
    Vec2 scale;
  } cases[] = {
      {"plain", {1, 1}}, {"mirroredX", {-1, 1}}, {"mirroredY", {1, -1}}, {"both", {-1, -1}}};
  const Rgb red{255, 0, 0}, white{255, 255, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rgb left = c.scale.x > 0 ? red : white, right = c.scale.x > 0 ? white : red;
    Rgb top = c.scale.y > 0 ? red : white, bottom = c.scale.y > 0 ? white : red;
    // Sprites of 2×2 units (48 px): red on the left half round (40, 72), red on top round
    // (40, 168).
    std::vector<SpriteRenderer*> made;
    for (auto [picture, at] : {std::pair{"halves", Vec2{-5, 2}}, std::pair{"tops", Vec2{-5, -2}}}) {
      SpriteRenderer* sr = sprite(picture, at, {1, 1, 1, 1});
      made.push_back(sr);
      sr->sprite = assets.sprite(picture);
      sr->size = {2, 2};
      sr->object().setLocalScale({c.scale.x, c.scale.y, 1});
    }
    // Controls of 150 reference px (50 on screen) round (240, 60) and (240, 180).
    Object* canvasObject = world.create("Canvas");
    canvasObject->add<Canvas>()->matchWidthOrHeight = 1;
    for (auto [picture, y] : {std::pair{"halves", 0.75f}, std::pair{"tops", 0.25f}}) {
      Object* o = control(canvasObject, picture, {0.75f, y}, {0, 0}, {150, 150});
      o->get<UiRect>()->pivot = {0.5f, 0.5f};
      o->get<UiRect>()->scale = c.scale;
      o->add<Image>()->sprite = assets.sprite(picture);
    }
    shoot();
    ExpectColour(28, 72, left);
    ExpectColour(52, 72, right);
    ExpectColour(40, 156, top);
    ExpectColour(40, 180, bottom);
    ExpectColour(228, 60, left);
    ExpectColour(252, 60, right);
    ExpectColour(240, 168, top);
    ExpectColour(240, 192, bottom);
    // Out of the way of the next case.
    canvasObject->setActive(false);
    for (SpriteRenderer* sr : made) sr->object().setActive(false);
    SDL_FreeSurface(shot);
    shot = nullptr;
  }
}

}  // namespace
