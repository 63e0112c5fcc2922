// The toolbar through the real scene: each test taps the on-screen buttons as a player would.
#include <gtest/gtest.h>

#include "host/physics/DistanceJoint.h"
#include "host/ui/Image.h"
#include "host/render/LineRenderer.h"
#include "host/ui/Input.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

using game_test::GameWorld;
using host::Vec2;

namespace {
host::Image* imageOf(GameWorld& g, const char* control) {
  return g.find(control)->get<host::Image>();
}
// The tests compare sprites by pointer, so they count on the asset store giving the same sprite
// for the same name.
const host::Sprite* art(GameWorld& g, const char* name) { return g.world.assets().sprite(name); }
// Queues one event for finger 0 and runs a frame, so each phase is handled before the next
// arrives.
void touch(GameWorld& g, host::TouchPhase phase, Vec2 screen) {
  g.world.input().touchEvent(0, phase, screen);
  g.frames(1);
}
}  // namespace

TEST(Toolbar, ZoomPressesAimFromTheCameraAsItIsNow) {
  GameWorld g;
  g.frames(1);
  g.clickControl("zoomI");
  EXPECT_TRUE(g.board().zoomIn);
  // A press aims 1.3 below the current size: 5 - 1.3 = 3.7. Adding a second press to that old
  // target would give 2.4.
  EXPECT_NEAR(g.board().orthSize, 3.7f, 1e-4);
  g.frames(3);
  float now = g.camera().orthographicSize;
  ASSERT_LT(now, 5);
  g.clickControl("zoomI");
  // The press aims from the size at the tap; the zoom has taken one more step since.
  EXPECT_NEAR(g.board().orthSize, g.camera().orthographicSize + 0.075f - 1.3f, 1e-4)
      << "not 2.4: the second press aims from the current size";
  float target = g.board().orthSize;
  g.frames(60);
  EXPECT_FALSE(g.board().zoomIn);
  EXPECT_LE(g.camera().orthographicSize, target);
  EXPECT_GT(g.camera().orthographicSize, target - 0.075f) << "it stops one step past the target";
  // Zooming out stops at the first step past 10, short of a full 1.3: six steps of 0.075 give 9.95
  // and the seventh gives 10.025.
  g.camera().orthographicSize = 9.5f;
  g.clickControl("zoomO");
  g.frames(30);
  EXPECT_NEAR(g.camera().orthographicSize, 10.025f, 1e-3);
}

TEST(Toolbar, MoveModePansWithOneFingerButNotFromAZoomButton) {
  GameWorld g;
  g.frames(1);
  g.clickControl("move");
  EXPECT_TRUE(g.board().move);
  EXPECT_EQ(imageOf(g, "move")->sprite, art(g, "icon_move_on"));

  // Grabs world point (3, 4) and drags the finger by (-144, 72) pixels. The camera has to move so
  // that the same world point lies under the finger's new place.
  Vec2 start = g.screenOf({3, 4});
  touch(g, host::TouchPhase::began, start);
  touch(g, host::TouchPhase::moved, start + Vec2{-144, 72});
  Vec2 under = g.camera().screenToWorld(start + Vec2{-144, 72});
  EXPECT_NEAR(under.x, 3, 1e-3) << "the grabbed world point stays under the finger";
  EXPECT_NEAR(under.y, 4, 1e-3);
  touch(g, host::TouchPhase::ended, start);
  EXPECT_FALSE(g.board().pressedMove);

  // A touch that begins over a zoom button works the button and pans nothing.
  Vec2 cameraBefore = g.camera().object().position().xy();
  auto onZoom = g.world.ui().controlCenter(g.find("zoomO"));
  ASSERT_TRUE(onZoom);
  // The pointer is put over the button a frame before the touch begins, so the game already knows
  // that a control is under it.
  g.pointerTo(g.camera().screenToWorld(*onZoom));
  g.frames(1);
  touch(g, host::TouchPhase::began, *onZoom);
  touch(g, host::TouchPhase::moved, *onZoom + Vec2{-300, 200});
  EXPECT_FALSE(g.board().pressedMove);
  EXPECT_EQ(g.camera().object().position().xy(), cameraBefore);
  touch(g, host::TouchPhase::ended, *onZoom);

  g.clickControl("move");
  EXPECT_FALSE(g.board().move);
  EXPECT_EQ(imageOf(g, "move")->sprite, art(g, "icon_move_off"));
}

// Off and tie share one picture, so the tint is what tells them apart: white for off, green for
// tie, red for cut.
TEST(Toolbar, RopeButtonCyclesOffTieCut) {
  GameWorld g;
  g.frames(1);
  host::Image* face = imageOf(g, "rope");
  struct Step {
    int mode;
    host::Color tint;
    const char* picture;
  } steps[] = {{1, {0.45f, 1, 0.45f, 1}, "icon_rope_tie"},
               {2, {1, 0.45f, 0.45f, 1}, "icon_rope_cut"},
               {0, {1, 1, 1, 1}, "icon_rope_tie"}};
  for (const Step& s : steps) {
    g.clickControl("rope");
    EXPECT_EQ(g.board().ropeMode, s.mode);
    EXPECT_EQ(face->color, s.tint) << s.mode;
    EXPECT_EQ(face->sprite, art(g, s.picture)) << s.mode;
  }
}

TEST(Toolbar, TiedStickmenStayTogetherUntilCut) {
  GameWorld g;
  g.frames(30);
  auto sticks = g.board().globalList;
  host::Object* a = g.find("Stick(Clone)");
  host::Object* b = g.find("Stick2(Clone)");
  ASSERT_TRUE(a && b);
  g.clickControl("rope");
  host::Object* headA = stickman::part(a, stickman::kHead);
  host::Object* headB = stickman::part(b, stickman::kHead);
  // Each head is hovered for a frame before it is pressed. The first tap chooses one end of the
  // rope and the second ties it, and the list then holds the head tapped first.
  g.pointerTo(headA->position().xy());
  g.frames(1);
  g.press(headA->position().xy());
  g.release();
  g.pointerTo(headB->position().xy());
  g.frames(1);
  g.press(headB->position().xy());
  g.release();
  ASSERT_EQ(g.board().ropeList.size(), 1u);
  EXPECT_EQ(g.board().ropeList[0].get(), headA);
  auto* line = headA->get<host::LineRenderer>();
  ASSERT_NE(line, nullptr);
  g.frames(2);
  // Point 1 of the line belongs to the second head, while the line itself sits on the first.
  EXPECT_NEAR(line->points[1].x, headB->position().x, 1e-3);

  // Cut mode: a tap on either end removes the rope.
  g.clickControl("rope");
  g.pointerTo(headB->position().xy());
  g.frames(1);
  g.press(headB->position().xy());
  g.release();
  EXPECT_TRUE(g.board().ropeList.empty());
  // The list is empty as soon as the tap is done, but the joint and the line are checked only
  // after another frame.
  g.frames(1);
  EXPECT_EQ(headA->get<host::DistanceJoint>(), nullptr);
  EXPECT_EQ(headA->get<host::LineRenderer>(), nullptr);
}

TEST(Toolbar, DeleteAllDestroysWhatIsRegisteredEvenWithEntriesGone) {
  GameWorld g;
  g.frames(2);
  g.clickControl("slot:puska1");
  g.clickControl("slot:Stick2");
  display& d = g.board();
  size_t registered = d.globalList.size();
  ASSERT_GE(registered, 3u);
  // Leaves a registry entry whose object is gone, which delete-all must step over.
  g.world.destroy(d.globalList[0].get());  // as the bin would
  g.frames(1);
  // Instantiated directly rather than from a toolbar slot, so the board never registers it.
  host::Ref<host::Object> unregistered(g.world.instantiate(g.find("noz1"), {0, 2, 0}));
  unregistered->setActive(true);
  g.world.find("gunButton")->setActive(true);
  g.clickControl("deleteAll");
  g.frames(1);
  EXPECT_TRUE(d.globalList.empty());
  for (const char* gone : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)", "puska1(Clone)"})
    EXPECT_EQ(g.find(gone), nullptr) << gone;
  EXPECT_TRUE(unregistered != nullptr) << "what was never registered stays";
  EXPECT_FALSE(g.find("gunButton")->activeSelf());
  // The second press meets an empty list and must leave it empty.
  g.clickControl("deleteAll");  // on an empty registry: only hides the buttons
  EXPECT_TRUE(d.globalList.empty());
}

TEST(Toolbar, BackgroundCyclesThroughThreeWithOneShown) {
  GameWorld g;
  g.frames(1);
  // globalBG is static and outlives a test's world, so an earlier test may have changed it. Index
  // and shown background are both set to the first, or the counting below would start out of step.
  display::globalBG = 0;
  for (int i = 0; i < 3; ++i) g.board().Bgs[i]->setActive(i == 0);
  const char* faces[] = {"icon_bg2", "icon_bg3", "icon_bg1"};
  for (int press = 1; press <= 3; ++press) {
    g.clickControl("background");
    // Presses 1, 2 and 3 show backgrounds 1, 2 and 0. The picture's number is one higher than the
    // index, so the third press brings back icon_bg1.
    int shown = press % 3;
    EXPECT_EQ(display::globalBG, shown);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.board().Bgs[i]->activeSelf(), i == shown) << press;
    EXPECT_EQ(imageOf(g, "background")->sprite, art(g, faces[press - 1]));
  }
}

TEST(RatePrompt, OkayOpensTheStorePageAndBothClose) {
  struct Case {
    const char* button;
    size_t links;
  } cases[] = {{"rateOkay", 1}, {"rateNo", 0}};
  for (const Case& c : cases) {
    // A fresh world for each button, so the prompt is open again and no link from the previous
    // case is counted.
    GameWorld g;
    // Set here so that the opened link can be compared with a known value.
    g.board().globalGame = "https://play.google.com/store/apps/details?id=com.stickbox.game";
    g.find("rateObject")->setActive(true);
    g.frames(1);
    g.clickControl(c.button);
    EXPECT_FALSE(g.find("rateObject")->activeSelf()) << c.button;
    // The count is asserted first, because reading entry 0 of an empty list would be invalid.
    ASSERT_EQ(g.world.app().openedLinks.size(), c.links) << c.button;
    if (c.links) {
      EXPECT_EQ(g.world.app().openedLinks[0], g.board().globalGame);
    }
  }
}
