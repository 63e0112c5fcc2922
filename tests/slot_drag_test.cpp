/*
 * Checks that objects can be dragged out of their slots into the scene. The tests send pointer
 * events as a finger would and let frames pass between them, so that the SlotDrag on slotGhost can
 * follow the movement. After the lift they look for the copy by name and check its place, the
 * board's list and the undo history. Further cases cover drops onto a figure, into the ground and
 * over a control, and a plain tap.
 */
#include <gtest/gtest.h>

#include "app/save/UndoHistory.h"
#include "controls/SlotDrag.h"
#include "controls/SpawnPlacement.h"
#include "host/audio/AudioSource.h"
#include "host/ui/UiLayer.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

class SlotDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before anything calls history(), which dereferences the world's history and casts
    // it to this type unchecked.
    app::installHistory(g.world);
    g.frames(2);
  }
  // Dereferences the centre without a check, so the name must belong to a control that is shown.
  host::Vec2 slotCentre(const char* name) { return *g.world.ui().controlCenter(g.find(name)); }
  // Presses the slot, carries the finger to a world point over some frames and lifts it there.
  void dragSlotTo(const char* slot, host::Vec2 worldPoint) {
    host::Vec2 from = slotCentre(slot), to = g.screenOf(worldPoint);
    g.world.input().pointerEvent(host::Input::PointerAction::down, from);
    g.frames(1);
    // Ten moves with a frame after each go from a tenth of the way to exactly the target. This
    // gives the drag time to begin, as the checks before the lift demand.
    for (int i = 1; i <= 10; ++i) {
      g.world.input().pointerEvent(host::Input::PointerAction::move,
                                   from + (to - from) * (i / 10.0f));
      g.frames(1);
    }
    // Checked while the finger is still down, because the preview under slotGhost is gone after
    // the lift.
    EXPECT_TRUE(drag().dragging());
    EXPECT_GT(g.find("slotGhost")->childCount(), 0u);
    g.world.input().pointerEvent(host::Input::PointerAction::up, to);
    g.frames(2);  // the copy's bodies take their place in the step after the drop
  }
  SlotDrag& drag() { return *g.find("slotGhost")->get<SlotDrag>(); }
  app::UndoHistory& history() { return static_cast<app::UndoHistory&>(*g.world.history()); }
  GameWorld g;
};

TEST_F(SlotDragTest, ADropSpawnsAtTheLiftPointAsOneUndoStep) {
  // Taken as a baseline, since the scene already has starting objects; the checks below count only
  // what this one drop adds.
  size_t listed = g.board().globalList.size(), levels = history().undoLevels();
  dragSlotTo("slot:puska1", {-3, 1});
  host::Object* gun = g.find("puska1(Clone)");
  ASSERT_NE(gun, nullptr);
  EXPECT_NEAR(gun->position().x, -3, 0.05f);
  EXPECT_NEAR(gun->position().y, 1, 0.05f);
  EXPECT_EQ(g.board().globalList.size(), listed + 1);
  EXPECT_EQ(g.board().audioSource->clip, g.world.assets().clip("swish"));
  EXPECT_EQ(history().undoLevels(), levels + 1);
  EXPECT_EQ(g.find("slotGhost")->childCount(), 0u);
  // Index 1 would be a second copy, which would appear if the same lift also counted as a tap on
  // the slot.
  EXPECT_EQ(g.find("puska1(Clone)", 1), nullptr) << "the lift is not also a click";
  ASSERT_TRUE(history().undo());
  g.frames(2);
  EXPECT_EQ(g.find("puska1(Clone)"), nullptr);
}

TEST_F(SlotDragTest, ADropOnSomethingLandsClearOfIt) {
  host::Object* red = g.find("Stick3(Clone)");
  host::Vec2 onTorso = stickman::part(red, stickman::kTorso)->position().xy();
  dragSlotTo("slot:Stick4", onTorso);
  host::Object* copy = g.find("Stick4(Clone)");
  ASSERT_NE(copy, nullptr);
  auto bounds = SpawnPlacement::boundsOf(*copy), hers = SpawnPlacement::boundsOf(*red);
  ASSERT_TRUE(bounds && hers);
  // Box2D lets shapes that just touch overlap by a hair.
  constexpr float kTouch = 0.02f;
  // Two boxes are apart as soon as one lies wholly beyond the other on a single side, so one of
  // the four comparisons is enough.
  bool apart = bounds->min.x >= hers->max.x - kTouch || bounds->max.x <= hers->min.x + kTouch ||
               bounds->min.y >= hers->max.y - kTouch || bounds->max.y <= hers->min.y + kTouch;
  EXPECT_TRUE(apart);
  EXPECT_LT(host::Vec2::distance(bounds->centre(), onTorso), 4.0f) << "it lands near the lift";
}

TEST_F(SlotDragTest, ADropIntoTheGroundStandsOnItInsideTheArena) {
  // The point is outside the arena on both axes: x = -40 lies beyond the left limit of -25, and y
  // = -4.5 is below the ground. Both must be corrected.
  dragSlotTo("slot:Stick", {-40, -4.5f});
  // The scene starts with a Stick(Clone) of its own, so the dropped copy is the second one, at
  // index 1.
  host::Object* copy = g.find("Stick(Clone)", 1);
  ASSERT_NE(copy, nullptr);
  auto bounds = SpawnPlacement::boundsOf(*copy);
  ASSERT_TRUE(bounds.has_value());
  EXPECT_GT(bounds->min.y, -4.1f) << "on the ground, not in it";
  EXPECT_GE(copy->position().x, -25.0f);
  g.seconds(2);
  // Two seconds give the figure time to fall or tip over if it was placed badly.
  EXPECT_TRUE(g.stickOf(copy).stay);
}

TEST_F(SlotDragTest, ATapKeepsTheSpawnPointAndALiftOverAControlSpawnsNothing) {
  // The camera is moved aside first, so the tap shows that the usual spawn point follows the view:
  // the gun appears at x = 3.
  g.camera().object().setLocalPosition({3, 0, -10});
  g.clickControl("slot:puska2");
  host::Object* gun = g.find("puska2(Clone)");
  ASSERT_NE(gun, nullptr);
  EXPECT_NEAR(gun->position().x, 3, 0.01f);
  EXPECT_NEAR(gun->position().y, 1.5f, 0.01f);
  EXPECT_FALSE(drag().dragging());

  size_t listed = g.board().globalList.size();
  // The finger ends on another control instead of a world point, so the events are sent by hand
  // here rather than through dragSlotTo.
  host::Vec2 from = slotCentre("slot:puska3"), to = slotCentre("zoomI");
  g.world.input().pointerEvent(host::Input::PointerAction::down, from);
  g.frames(1);
  g.world.input().pointerEvent(host::Input::PointerAction::move, to);
  g.frames(2);
  g.world.input().pointerEvent(host::Input::PointerAction::up, to);
  g.frames(1);
  EXPECT_EQ(g.board().globalList.size(), listed);
  EXPECT_EQ(g.find("puska3(Clone)"), nullptr);
  // The preview must be cleared even though nothing was spawned.
  EXPECT_EQ(g.find("slotGhost")->childCount(), 0u);
}

}  // namespace
