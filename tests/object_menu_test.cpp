/*
 * Plays a GameWorld through simulated pointer input and checks the menu that opens over an object:
 * which gestures open it, what its commands do, and how undo treats the result. The presses are a
 * table run by one parameterised test, while the command tests open the menu with a right click
 * and then press its controls by name. Every test has a world of its own, so no object or undo
 * step carries over. Input and physics are spread over frames, so the tests step the world before
 * they read positions or look objects up again.
 */
#include <gtest/gtest.h>

#include "app/save/UndoHistory.h"
#include "controls/Frozen.h"
#include "controls/ObjectActions.h"
#include "controls/ObjectMenu.h"
#include "controls/SpawnPlacement.h"
#include "host/audio/AudioSource.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Text.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;
using game_test::kFrame;

// One way of pressing at the stickmen who stand at start, and whether it opens the menu.
struct Presses {
  const char* name;
  // Zero in the right-button rows, which skips the tap loop altogether.
  int taps;            // primary presses, one after the other
  float hold;          // seconds each is held
  float gap;           // seconds between a lift and the next press
  // A right-button drag goes sideways by this much, a primary press upwards.
  float travel;        // world units the last press moves while down
  bool right;          // the mouse's right button instead
  int ropeMode;        // the toolbar's rope mode
  bool otherStickman;  // the second tap lands on another stickman
  bool opens;
};

class MenuPresses : public ::testing::TestWithParam<Presses> {
 protected:
  void SetUp() override { g.frames(30); }
  host::Object* part(const char* root) { return stickman::part(g.find(root), stickman::kTorso); }
  bool menuOpen() { return g.find("objectMenu")->get<ObjectMenu>()->isOpen(); }
  GameWorld g;
};

// Every press is the press it always was: it holds what it lands on and lets go at the lift;
// only a still right click or a quick still double tap (not in rope mode) opens the menu.
TEST_P(MenuPresses, KeepThePressAndOpenOnlyOnTheGesture) {
  const Presses& p = GetParam();
  g.board().ropeMode = p.ropeMode;
  host::Object* first = part("Stick2(Clone)");
  if (p.right) {
    g.pointerTo(first->position().xy());
    g.frames(1);
    g.world.input().otherButtonEvent(1, true);
    g.frames(1);
    // With a travel of 0 this drags to the same spot, so the still click and the drag take the
    // same steps and differ only in distance: 0 against 1.5 units.
    g.dragTo(first->position().xy() + host::Vec2{p.travel, 0}, 5);
    g.world.input().otherButtonEvent(1, false);
    g.frames(1);
    EXPECT_EQ(g.board().pressedInst, nullptr);
  }
  for (int i = 0; i < p.taps; ++i) {
    host::Object* on = i == 1 && p.otherStickman ? part("Stick3(Clone)") : first;
    // Read anew for each tap, since the press before it held the body and may have shifted it.
    host::Vec2 at = on->position().xy();
    g.pointerTo(at);
    g.frames(1);
    g.press(at);
    // An assertion that stops the test, because the next check dereferences the pressed object.
    ASSERT_NE(g.board().pressedInst, nullptr) << "press " << i;
    // The finger holds a single part, so it is traced to its whole stickman before comparing with
    // the torso's parent.
    EXPECT_EQ(objectActions::wholeOf(*g.board().pressedInst.get()), on->parent()) << "press " << i;
    EXPECT_NE(g.find("MouseHinge")->get<host::HingeJoint>()->connectedObject(), nullptr);
    g.seconds(p.hold);
    if (i + 1 == p.taps && p.travel > 0) g.dragTo(at + host::Vec2{0, p.travel}, 5);
    g.release();
    EXPECT_EQ(g.board().pressedInst, nullptr);
    // There is no wait after the last lift, so the menu must be open as soon as that release is
    // done.
    if (i + 1 < p.taps) g.seconds(p.gap);
  }
  EXPECT_EQ(menuOpen(), p.opens);
}

// Most rows change one thing about doubleTap, so a failure names the condition that broke. The gap
// of 0.15 s opens the menu and 0.45 s does not; a hold of 0.1 s opens it and 0.6 s does not. The
// limits themselves are not pinned, only that they lie between. Row names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuPresses,
    ::testing::Values(Presses{"oneTap", 1, 0.1f, 0, 0, false, 0, false, false},
                      Presses{"doubleTap", 2, 0.1f, 0.15f, 0, false, 0, false, true},
                      Presses{"slowSecondTap", 2, 0.1f, 0.45f, 0, false, 0, false, false},
                      Presses{"heldSecondPress", 2, 0.6f, 0.15f, 0, false, 0, false, false},
                      Presses{"movingSecondPress", 2, 0.1f, 0.15f, 1.0f, false, 0, false, false},
                      Presses{"doubleTapInRopeMode", 2, 0.1f, 0.15f, 0, false, 1, false, false},
                      Presses{"tapsOnTwoStickmen", 2, 0.1f, 0.15f, 0, false, 0, true, false},
                      Presses{"heldPress", 1, 1.5f, 0, 0, false, 0, false, false},
                      Presses{"rightClick", 0, 0, 0, 0, true, 0, false, true},
                      Presses{"rightDrag", 0, 0, 0, 1.5f, true, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class MenuActions : public ::testing::Test {
 protected:
  // The history has to be installed before a test calls history(), which casts the world's history
  // to app::UndoHistory without checking it.
  void SetUp() override {
    app::installHistory(g.world);
    g.frames(30);
  }
  host::Object* torso(host::Object* root) { return stickman::part(root, stickman::kTorso); }
  // The assertion at the end leaves only this helper, not the calling test, which would go on with
  // a closed menu and fail at its later steps.
  void rightClick(host::Object* on) {
    g.pointerTo(on->position().xy());
    g.frames(1);
    g.world.input().otherButtonEvent(1, true);
    g.frames(2);
    g.world.input().otherButtonEvent(1, false);
    g.frames(1);
    ASSERT_TRUE(menu().isOpen());
  }
  ObjectMenu& menu() { return *g.find("objectMenu")->get<ObjectMenu>(); }
  app::UndoHistory& history() { return static_cast<app::UndoHistory&>(*g.world.history()); }
  GameWorld g;
};

TEST_F(MenuActions, DeleteTakesTheWholeStickmanAsOneUndoStep) {
  host::Object* red = g.find("Stick3(Clone)");
  // Compared as a difference, so steps already recorded at the start do not matter.
  size_t levels = history().undoLevels();
  rightClick(torso(red));
  g.clickControl("menuDelete");
  g.frames(1);
  EXPECT_EQ(g.find("Stick3(Clone)"), nullptr);
  EXPECT_FALSE(menu().isOpen());
  EXPECT_EQ(history().undoLevels(), levels + 1);
  ASSERT_TRUE(history().undo());
  g.frames(2);
  // Looked up by name again: the old pointer must not be used once the object has been deleted.
  EXPECT_NE(g.find("Stick3(Clone)"), nullptr);
}

TEST_F(MenuActions, FreezeHoldsPoseAndPlaceUntilReleased) {
  g.clickControl("page2");
  g.clickControl("slot:bure1");  // a barrel that appears in the air and would fall
  host::Object* barrel = g.find("bure1(Clone)");
  ASSERT_NE(barrel, nullptr);
  // Few enough frames that the barrel is still in the air, so staying put afterwards is the
  // freeze's doing and not the ground's.
  g.frames(5);
  rightClick(barrel);
  g.clickControl("menuFreeze");
  host::Vec2 held = barrel->position().xy();
  float angle = barrel->rotation();
  g.seconds(1.5f);
  EXPECT_TRUE(Frozen::isFrozen(*barrel));
  EXPECT_NEAR(barrel->position().x, held.x, 1e-3f);
  EXPECT_NEAR(barrel->position().y, held.y, 1e-3f);
  EXPECT_NEAR(barrel->rotation(), angle, 1e-3f);
  EXPECT_NE(g.find("pin(Clone)"), nullptr);
  // A drag does not carry it off either.
  g.press(barrel->position().xy());
  // The pull is purely sideways, so x alone shows whether the barrel followed it.
  g.dragTo(held + host::Vec2{3, 0});
  g.release();
  EXPECT_NEAR(barrel->position().x, held.x, 1e-3f);

  rightClick(barrel);
  EXPECT_EQ(g.find("menuFreeze")->findChild("label")->get<host::Text>()->text, "Release");
  g.clickControl("menuFreeze");
  g.seconds(1.5f);
  EXPECT_FALSE(Frozen::isFrozen(*barrel));
  EXPECT_EQ(barrel->get<host::Rigidbody>()->bodyType, host::BodyType::dynamic);
  // The same 1.5 s that left the frozen barrel in place must now drop it by over half a unit,
  // which shows that the earlier wait was long enough to reveal a fall.
  EXPECT_LT(barrel->position().y, held.y - 0.5f);
  EXPECT_EQ(g.find("pin(Clone)"), nullptr);
}

TEST_F(MenuActions, AFrozenStickmanComesBackFrozenFromUndo) {
  host::Object* blue = g.find("Stick2(Clone)");
  rightClick(torso(blue));
  g.clickControl("menuFreeze");
  g.frames(2);
  rightClick(torso(g.find("Stick(Clone)")));
  // A change to another stickman, made after the freeze, gives undo something to take back. The
  // state it returns to must therefore already hold the frozen one.
  g.clickControl("menuLimp");
  ASSERT_TRUE(history().undo());
  g.frames(2);
  host::Object* back = g.find("Stick2(Clone)");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Frozen::isFrozen(*back));
  EXPECT_EQ(torso(back)->get<host::Rigidbody>()->bodyType, host::BodyType::kinematic);
  EXPECT_NE(g.find("pin(Clone)"), nullptr);
}

TEST_F(MenuActions, DuplicateStandsBesideAndIsRegisteredLikeASlotSpawn) {
  host::Object* green = g.find("Stick(Clone)");
  size_t listed = g.board().globalList.size();
  rightClick(torso(green));
  g.clickControl("menuDuplicate");
  // Index 0 is the first object of that name and 1 the second, so this is null unless a copy was
  // made.
  host::Object* copy = g.find("Stick(Clone)", 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(g.board().globalList.size(), listed + 1);
  EXPECT_EQ(g.board().globalList.back().get(), copy);
  EXPECT_EQ(g.board().audioSource->clip, g.world.assets().clip("swish"));
  EXPECT_FALSE(SpawnPlacement::overlaps(*copy, {}));
  g.seconds(2);
  // The copy must stand to the right, clear of the original but near it: with the original at x =
  // 1, between 1.3 and 3.5.
  EXPECT_GT(torso(copy)->position().x, torso(green)->position().x + 0.3f);
  EXPECT_LT(torso(copy)->position().x, torso(green)->position().x + 2.5f);
  EXPECT_TRUE(g.stickOf(copy).stay);
  ASSERT_TRUE(history().undo());
  g.frames(2);
  EXPECT_EQ(g.find("Stick(Clone)", 1), nullptr);
}

TEST_F(MenuActions, LimpFellsAStandingStickmanAndIsOfferedOnlyThen) {
  host::Object* red = g.find("Stick3(Clone)");
  rightClick(torso(red));
  EXPECT_TRUE(g.find("menuLimp")->activeSelf());
  g.clickControl("menuLimp");
  EXPECT_FALSE(g.stickOf(red).stay);
  rightClick(torso(red));
  EXPECT_FALSE(g.find("menuLimp")->activeSelf());
  g.clickControl("page2");
  g.clickControl("slot:bomb1");
  // A bomb is no stickman, so limp stays hidden for it while freeze is still offered.
  g.frames(30);
  rightClick(g.find("bomb1(Clone)"));
  EXPECT_FALSE(g.find("menuLimp")->activeSelf());
  EXPECT_TRUE(g.find("menuFreeze")->activeSelf());
}

TEST_F(MenuActions, APressElsewhereClosesItAndStillGrabs) {
  rightClick(torso(g.find("Stick2(Clone)")));
  host::Object* other = torso(g.find("Stick(Clone)"));
  g.pointerTo(other->position().xy());
  g.frames(1);
  // One press has to do both jobs: close the menu and take hold of the other stickman.
  g.press(other->position().xy());
  EXPECT_FALSE(menu().isOpen());
  ASSERT_NE(g.board().pressedInst, nullptr);
  EXPECT_EQ(objectActions::wholeOf(*g.board().pressedInst.get()), other->parent());
  g.release();
}

}  // namespace

namespace {

// Counts the bullets a held gun has fired: each lives a while after it is made.
int bulletsIn(GameWorld& g) {
  // Asks for index 0, 1, 2 and so on until nothing is found, so two live bullets end the loop with
  // n at 2. Bullets already gone are not counted.
  int n = 0;
  while (g.find("metak(Clone)", n)) ++n;
  return n;
}

TEST(MenuAndFirearm, AGunDoubleTappedAndThenHeldStillFires) {
  GameWorld g;
  g.frames(2);
  g.clickControl("slot:puska1");
  g.frames(60);
  host::Object* gun = g.find("puska1(Clone)");
  ASSERT_NE(gun, nullptr);
  // Both taps are short and close together, so they count as a double tap even on a gun, which
  // also reacts to being held.
  for (int tap = 0; tap < 2; ++tap) {
    g.pointerTo(gun->position().xy());
    g.frames(1);
    g.press(gun->position().xy());
    g.frames(3);
    g.release();
    g.frames(3);
  }
  ASSERT_TRUE(g.find("objectMenu")->get<ObjectMenu>()->isOpen());
  g.press(gun->position().xy());
  EXPECT_FALSE(g.find("objectMenu")->get<ObjectMenu>()->isOpen());
  g.seconds(1.2f);
  // A lower bound, so the exact rate of fire may change without breaking the test.
  EXPECT_GE(bulletsIn(g), 2);
  g.release();
}

}  // namespace
