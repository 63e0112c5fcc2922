// The camera keeps the action: the wheel and a pinch zoom toward the point the player shows, the
// whole arena is one press away, and a tall window is framed with the ground low on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/script/ScriptDriver.h"
#include "director/CameraControl.h"
#include "director/display.h"
#include "host/render/Camera.h"
#include "scene/Playfield.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;
using host::Vec2;

struct Aim {
  const char* name;
  float notches;
  Vec2 cursor;  ///< screen pixels of a 1280×720 window
};

void PrintTo(const Aim& a, std::ostream* os) { *os << a.name; }

class WheelZoom : public ::testing::TestWithParam<Aim> {};

// Through the scripted driver: the wheel turned over a point, then the zoom steps run out.
TEST_P(WheelZoom, TheWorldPointUnderTheCursorStaysPut) {
  const Aim aim = GetParam();
  host::World world(1);
  app::buildScriptedGame(world, app::Options{});
  host::Camera& cam = *world.mainCamera();
  std::ostringstream out, err;
  char lines[160];
  std::snprintf(lines, sizeof lines, "frames 2\npointer-screen move %g %g\nframes 1\n",
                aim.cursor.x, aim.cursor.y);
  ASSERT_EQ(app::runScriptText(world, lines, out, err), 0) << err.str();
  Vec2 before = cam.screenToWorld(aim.cursor);
  float sizeBefore = cam.orthographicSize;
  std::snprintf(lines, sizeof lines, "wheel %g\nframes 60\n", aim.notches);
  ASSERT_EQ(app::runScriptText(world, lines, out, err), 0) << err.str();
  EXPECT_NE(cam.orthographicSize, sizeBefore) << "the wheel zoomed";
  Vec2 after = cam.screenToWorld(aim.cursor);
  EXPECT_LT(Vec2::distance(before, after), 0.05f)
      << "from (" << before.x << ", " << before.y << ") to (" << after.x << ", " << after.y << ")";
  EXPECT_FALSE(display::find(world)->zoomAnchored) << "the anchor goes with the zoom";
}

INSTANTIATE_TEST_SUITE_P(Cursors, WheelZoom,
                         ::testing::Values(Aim{"inNearTheRightEdge", 1, {1180, 500}},
                                           Aim{"inTwoNotchesTopLeft", 2, {200, 150}},
                                           Aim{"outOverAStickman", -1, {1040, 560}}),
                         [](const ::testing::TestParamInfo<Aim>& i) { return i.param.name; });

// A pinch zooms toward the point between the fingers.
TEST(PinchZoom, ThePointBetweenTheFingersStaysPut) {
  GameWorld g;
  g.frames(2);
  Vec2 centre{1000, 420};
  Vec2 before = g.camera().screenToWorld(centre);
  host::Input& in = g.world.input();
  in.touchEvent(0, host::TouchPhase::began, centre - Vec2{40, 0});
  in.touchEvent(1, host::TouchPhase::began, centre + Vec2{40, 0});
  g.frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.touchEvent(0, host::TouchPhase::moved, centre - Vec2{40.0f + 8 * i, 0});
    in.touchEvent(1, host::TouchPhase::moved, centre + Vec2{40.0f + 8 * i, 0});
    g.frames(1);
  }
  in.touchEvent(0, host::TouchPhase::ended, centre - Vec2{120, 0});
  in.touchEvent(1, host::TouchPhase::ended, centre + Vec2{120, 0});
  g.frames(60);
  EXPECT_LT(g.camera().orthographicSize, 5) << "the fingers spread: closer";
  EXPECT_LT(Vec2::distance(g.camera().screenToWorld(centre), before), 0.05f);
}

// Zooming out by a corner cannot take the camera past its pan limits: it stops at them.
TEST(WheelZoomLimits, TheCameraStaysWithinThePanLimits) {
  GameWorld g;
  g.frames(2);
  g.camera().object().setPosition({24, 17, -10});
  for (int i = 0; i < 6; ++i) {
    g.world.input().pointerEvent(host::Input::PointerAction::move, {1279, 0});
    g.world.input().wheelEvent(-1);
    g.frames(30);
  }
  Vec2 at = g.camera().object().position().xy();
  EXPECT_LE(at.x, CameraControl::kMaxX);
  EXPECT_LE(at.y, CameraControl::kMaxY);
  EXPECT_LE(g.camera().orthographicSize, CameraControl::kMaxSize + CameraControl::kZoomStep);
}

// On a landscape screen; a portrait one sees the same width with sky above, the camera's height
// held by its pan limits.
TEST(WholeArena, OnePressShowsWallToWallWithTheGroundAtTheBottom) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{800, 600}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    GameWorld g;
    g.world.screenWidth = int(screen.x);
    g.world.screenHeight = int(screen.y);
    g.frames(2);
    g.clickControl("wholeArena");
    host::Camera& cam = g.camera();
    Vec2 topLeft = cam.screenToWorld({0, 0});
    Vec2 bottomRight = cam.screenToWorld(screen);
    EXPECT_LE(topLeft.x, -scene::kWallInnerX);
    EXPECT_GE(bottomRight.x, scene::kWallInnerX);
    EXPECT_GE(topLeft.y, scene::kCeilingY - 0.01f);
    EXPECT_LT(bottomRight.y, scene::kGroundTop);
    EXPECT_GT(bottomRight.y, scene::kGroundTop - 2) << "little of the dirt";
    // And zooming in from there works as before.
    float size = cam.orthographicSize;
    g.clickControl("zoomI");
    g.frames(30);
    EXPECT_LT(cam.orthographicSize, size);
  }
}

// Where the ground's top lies on the screen, as a share of its height from the top edge.
float groundDown(GameWorld& g) {
  return g.screenOf({0, scene::kGroundTop}).y / float(g.world.screenHeight);
}

TEST(PortraitFraming, AWindowTallerThanWideHasTheGroundNearTheBottomThird) {
  GameWorld tall;
  tall.world.screenWidth = 1080;
  tall.world.screenHeight = 2340;
  tall.frames(2);
  EXPECT_NEAR(groundDown(tall), 2.0f / 3, 0.02f);
  // The stickmen standing at start are all in view.
  for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) {
    Vec2 at = tall.screenOf(tall.find(name)->position().xy());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 1080);
  }

  GameWorld wide;  // a landscape window keeps the view it always had
  wide.frames(2);
  EXPECT_EQ(wide.camera().object().position().y, 0);
  EXPECT_NEAR(groundDown(wide), 0.9f, 0.01f);

  // Turned from landscape to portrait, an untouched view is framed again; a view the player
  // moved is left where it is.
  wide.world.screenWidth = 1080;
  wide.world.screenHeight = 2340;
  wide.frames(1);
  EXPECT_NEAR(groundDown(wide), 2.0f / 3, 0.02f);
  wide.camera().object().setPosition({3, 1, -10});
  wide.world.screenWidth = 1280;
  wide.world.screenHeight = 720;
  wide.frames(1);
  EXPECT_EQ(wide.camera().object().position().xy(), (Vec2{3, 1}));
}

}  // namespace
