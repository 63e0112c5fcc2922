/*
 * A full game is played to check when the camera follows a stickman. One test throws the same
 * stickman with following off and then on, and watches his torso for 240 frames. The other turns
 * following on, pans with the right button, and checks that following is off and the view then
 * stays still.
 */
#include <gtest/gtest.h>

#include "director/CameraControl.h"
#include "director/CameraFollow.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

bool inView(GameWorld& g, host::Vec2 p) {
  host::Vec2 s = g.screenOf(p);
  return s.x >= 0 && s.y >= 0 && s.x <= g.world.screenWidth && s.y <= g.world.screenHeight;
}

CameraFollow& follow(GameWorld& g) { return *g.camera().object().get<CameraFollow>(); }

// A stickman flung hard to the right leaves a still camera's view; the following camera keeps
// him in it the whole way, and never passes its pan limits.
TEST(CameraFollowTest, KeepsAThrownStickmanInView) {
  for (bool following : {false, true}) {
    GameWorld g;
    g.frames(30);
    if (following) g.clickControl("follow");
    EXPECT_EQ(follow(g).on, following);
    host::Object* torso = stickman::part(g.find("Stick3(Clone)"), stickman::kTorso);
    g.pointerTo(torso->position().xy());
    g.frames(1);
    g.press(torso->position().xy());
    g.dragTo(torso->position().xy() + host::Vec2{6, 5}, 8);
    g.release();
    // The pass with following off is the control: if the throw never left a still view, staying in
    // view with following on would prove nothing.
    bool alwaysSeen = true, everGone = false;
    for (int i = 0; i < 240; ++i) {
      g.frames(1);
      bool seen = inView(g, torso->position().xy());
      alwaysSeen = alwaysSeen && seen;
      everGone = everGone || !seen;
      host::Vec2 cam = g.camera().object().position().xy();
      // The upper limits are the ones checked, as the throw goes right and up.
      ASSERT_LE(cam.x, CameraControl::kMaxX);
      ASSERT_LE(cam.y, CameraControl::kMaxY);
    }
    if (following)
      EXPECT_TRUE(alwaysSeen);
    else
      EXPECT_TRUE(everGone) << "the throw is meant to leave a still view";
  }
}

TEST(CameraFollowTest, APanByHandTurnsItOff) {
  GameWorld g;
  g.frames(5);
  g.clickControl("follow");
  host::Object* torso = stickman::part(g.find("Stick(Clone)"), stickman::kTorso);
  g.press(torso->position().xy());  // the last touched thing
  g.release();
  g.frames(30);
  ASSERT_TRUE(follow(g).on);
  // The right button drags the view.
  g.pointerTo({0, 3});
  g.frames(1);
  g.world.input().otherButtonEvent(1, true);
  g.frames(1);
  g.dragTo({-3, 3}, 10);
  g.world.input().otherButtonEvent(1, false);
  g.frames(1);
  EXPECT_FALSE(follow(g).on);
  host::Vec2 left = g.camera().object().position().xy();
  // Thirty more frames would give a camera that still followed time to drift back toward the
  // torso.
  g.frames(30);
  EXPECT_EQ(g.camera().object().position().xy(), left);
}

}  // namespace
