/*
 * Plays the inventory panel, its item list and the bin through a whole game world. Clicks go to
 * controls by name, and the results are read from the shared board, from the controls' rectangles
 * and from the objects copied into the scene. The bin tests also cross from screen to world: the
 * control is placed in pixels, while the area that catches a stickman lives in world units and has
 * to follow the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/cameraButton.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

class Inventory : public ::testing::Test {
 protected:
  // Every test here, those of Bin included, starts two frames into the game.
  void SetUp() override { g.frames(2); }
  // The name must belong to an object with a UiRect, as nothing is checked on the way.
  host::UiRect& rect(const char* name) { return *g.find(name)->get<host::UiRect>(); }
  bool shown(const char* name) { return g.find(name)->activeSelf(); }

  GameWorld g;
};

TEST_F(Inventory, SlotCopiesAtTheCameraXAndRegistersTheCopy) {
  // Only x is carried over to the copy: its y is expected at 1.5 rather than 4, and its z at 100
  // rather than -10.
  g.camera().object().setLocalPosition({12, 4, -10});
  g.camera().orthographicSize = 7;
  // The list need not be empty at the start, so the copies are looked for from this index on, in
  // the order of the clicks.
  size_t before = g.board().globalList.size();
  g.clickControl("slot:Stick2");
  g.clickControl("slot:Stick2");
  host::Object* first = g.find("Stick2(Clone)", 1);  // the one standing at start is 0
  host::Object* second = g.find("Stick2(Clone)", 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(g.board().globalList.size(), before + 2);
  EXPECT_EQ(g.board().globalList[before].get(), first);
  EXPECT_EQ(g.board().globalList[before + 1].get(), second);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(g.board().audioSource->clip, g.world.assets().clip("swish"));
  // The copy was made at (12, 1.5, 100); its parts have fallen since.
  EXPECT_FLOAT_EQ(second->position().x, 12);
  EXPECT_FLOAT_EQ(second->position().y, 1.5f);
  EXPECT_FLOAT_EQ(second->position().z, 100);
}

// The camera pans further than the walls: a tap there still puts the copy inside, where it
// stands on the ground within the player's reach.
TEST_F(Inventory, SlotCopiesInsideTheWallsWhenTheCameraLooksPastThem) {
  // Both sides are tried, with the camera well past the 17 units within which the parts must stay.
  for (float cameraX : {25.0f, -25.0f}) {
    g.camera().object().setLocalPosition({cameraX, 4, -10});
    g.clickControl("slot:Stick2");
    host::Object* copy = g.find("Stick2(Clone)", 1);
    ASSERT_NE(copy, nullptr);
    g.frames(120);
    // The parts move on their own, so each is checked: one alone could end up behind a wall or
    // under the ground.
    for (const auto& part : copy->children()) {
      ASSERT_TRUE(part);
      EXPECT_LT(std::fabs(part->position().x), 17) << "camera at " << cameraX;
      EXPECT_GT(part->position().y, -4.5f) << "camera at " << cameraX;
    }
    // Removed before the next turn, so that the next copy is again number 1 after the one standing
    // at the start.
    g.world.destroy(copy);
    g.frames(1);
  }
}

TEST_F(Inventory, EveryItemHasASlotOnAPageAndInTheList) {
  const char* items[] = {"Stick",   "Stick2",     "Stick3", "Stick4", "puska1",   "puska2",
                         "puska3",  "puska4",     "puska5", "noz1",   "noz2",     "suriken1",
                         "sekira1", "hokejStap1", "kljuc1", "soker1", "busilica1"};
  // The list is still closed here, so these lookups count on find() reaching hidden objects too.
  for (const char* item : items) {
    EXPECT_NE(g.find(std::string("slot:") + item), nullptr) << item;
    EXPECT_NE(g.find(std::string("list:") + item), nullptr) << item;
  }
}

TEST_F(Inventory, ToggleClosesAndReopensOnTheSamePage) {
  g.clickControl("page2");
  EXPECT_EQ(g.board().invPage, 2);
  EXPECT_TRUE(shown("invL2"));
  EXPECT_FALSE(shown("invL1"));
  // The panel's height depends on its state: -66 with page 2 open, -1.2 with page 1 and 52 when
  // closed.
  EXPECT_FLOAT_EQ(rect("inventoryBG").anchoredPosition.y, -66);
  // The tall pages would take the bin down onto the ground: it waits beside the panel.
  host::Vec2 beside = g.find("page2")->get<cameraButton>()->binBesideTallPages;
  EXPECT_EQ(rect("bin").anchoredPosition, beside);
  EXPECT_GT(beside.x, rect("inventoryBG").anchoredPosition.x + rect("inventoryBG").size.x);

  // Remembered instead of written as a number: closing mirrors the button vertically and reopening
  // must bring back the same sign.
  float flip = rect("inventoryToggle").scale.y;
  g.clickControl("inventoryToggle");
  EXPECT_FALSE(g.board().inventoryIsEnabled);
  EXPECT_FALSE(shown("invL1") || shown("invL2") || shown("invL3"));
  EXPECT_FALSE(shown("lineInventory"));
  EXPECT_FLOAT_EQ(rect("inventoryBG").anchoredPosition.y, 52);
  EXPECT_FLOAT_EQ(rect("bin").anchoredPosition.y, -136);
  // Closed, the panel leaves room below it, so the bin returns to the panel's own x.
  EXPECT_FLOAT_EQ(rect("bin").anchoredPosition.x, rect("inventoryBG").anchoredPosition.x);
  EXPECT_FLOAT_EQ(rect("inventoryToggle").scale.y, -flip);

  // Closed, the page buttons change nothing (they are out of view, so press them directly).
  g.find("page3")->get<cameraButton>()->onInventory3Click();
  // Had the press changed the page in silence, reopening would show page 3 instead of page 2.
  EXPECT_EQ(g.board().invPage, 2);
  EXPECT_FALSE(shown("invL3"));
  EXPECT_FLOAT_EQ(rect("inventoryBG").anchoredPosition.y, 52);

  g.clickControl("inventoryToggle");
  EXPECT_TRUE(g.board().inventoryIsEnabled);
  EXPECT_TRUE(shown("invL2"));
  EXPECT_TRUE(shown("lineInventory"));
  EXPECT_FLOAT_EQ(rect("inventoryBG").anchoredPosition.y, -66);
  EXPECT_FLOAT_EQ(rect("inventoryToggle").scale.y, flip);

  g.clickControl("page1");
  EXPECT_FLOAT_EQ(rect("inventoryBG").anchoredPosition.y, -1.2f);
  EXPECT_FLOAT_EQ(rect("bin").anchoredPosition.y, -398);
}

TEST_F(Inventory, ItemListOpensAndCloses) {
  // These are separate objects that have to be switched together; the name in each message tells
  // which one was left behind.
  const char* parts[] = {"invList", "invLine1", "invLine2", "invBG", "xButton"};
  for (const char* p : parts) EXPECT_FALSE(shown(p)) << p;
  g.clickControl("things");
  for (const char* p : parts) EXPECT_TRUE(shown(p)) << p;
  g.clickControl("list:noz1");
  EXPECT_NE(g.find("noz1(Clone)"), nullptr) << "a copy from the list";
  EXPECT_TRUE(shown("invList")) << "making a copy does not close the list";
  g.clickControl("xButton");
  for (const char* p : parts) EXPECT_FALSE(shown(p)) << p;
}

class Bin : public Inventory {
 protected:
  // Depends on the camera's present position and zoom, so ask again after moving it.
  host::Vec2 binWorldCentre() {
    auto at = g.world.ui().controlCenter(g.find("bin"));
    return g.camera().screenToWorld(*at);
  }
  // Rests the pointer just right of the part's centre for one frame, then presses at the same
  // point. The part should be nearly still by then, or it moves away from under the pointer.
  void grab(host::Object* part) {
    host::Vec2 p = part->position().xy() + host::Vec2{0.08f, 0};
    g.pointerTo(p);
    g.frames(1);
    g.press(p);
  }
};

TEST_F(Bin, HeldStickmanCarriedOntoTheBinIsDeleted) {
  // A Ref compares equal to null once its object is destroyed, which is how the deletion is seen
  // below; a plain pointer would be left dangling.
  host::Ref<host::Object> man(g.find("Stick(Clone)"));
  g.frames(30);
  g.board().gunButton->setActive(true);
  grab(stickman::part(man.get(), stickman::kTorso));
  g.board().gunButton->setActive(true);  // shown again after the press
  // Stops the test if some other part was caught, since the rest is about the torso.
  ASSERT_EQ(g.board().pressedInst.get(), stickman::part(man.get(), stickman::kTorso));
  g.dragTo(binWorldCentre(), 40);
  g.frames(2);
  EXPECT_TRUE(man == nullptr) << "the torso went, and its stickman with it";
  // Both the board and the hinge must let go of the torso, or they would go on referring to a
  // destroyed object.
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
  EXPECT_EQ(g.board().mouseHinge->get<host::HingeJoint>()->connectedObject(), nullptr);
  EXPECT_FALSE(g.board().gunButton->activeSelf());
}

TEST_F(Bin, WhatLandsOnTheBinWithoutTheFingerStays) {
  host::Ref<host::Object> man(g.find("Stick2(Clone)"));
  host::Vec2 c = binWorldCentre();
  // Read before the loop, which moves the torso as well. Each part shifts by the same c - torso,
  // so the pose is kept: with the torso at (1, 2) and the bin at (5, 6), a part at (1, 3) goes to
  // (5, 7).
  host::Vec2 torso = stickman::part(man.get(), stickman::kTorso)->position().xy();
  for (size_t i = 0; i < stickman::kPartCount; ++i) {
    host::Object* part = stickman::part(man.get(), stickman::Part(i));
    part->setPosition(part->position().xy() - torso + c);
    // Speed gathered while falling would otherwise carry the parts off the bin.
    part->get<host::Rigidbody>()->setVelocity({});
  }
  g.frames(30);
  EXPECT_TRUE(man != nullptr);
}

TEST_F(Bin, TheBinAreaFollowsTheControlWhereverTheCameraGoes) {
  struct Case {
    host::Vec3 camera;
    float size;
  };
  // Position and zoom both change, since the zoom alters how much of the world one pixel covers.
  const Case cases[] = {{{0, 0, -10}, 5}, {{14, 9, -10}, 3}, {{-20, 2, -10}, 10}};
  host::Object* area = g.find("BinArea");
  for (const Case& c : cases) {
    g.camera().object().setLocalPosition(c.camera);
    g.camera().orthographicSize = c.size;
    g.frames(3);
    host::Vec2 expected = binWorldCentre();
    EXPECT_NEAR(area->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(area->position().y, expected.y, 1e-3f);
    auto r = g.world.ui().controlRect(g.find("bin"));
    // Pixels times world units per pixel: at 0.02 units per pixel, a control 100 pixels high needs
    // an area 2 units high.
    EXPECT_NEAR(area->get<host::Collider>()->size.y, r->h * g.camera().unitsPerPixel(), 1e-3f);
  }
}

}  // namespace
