// Feedback a player reads without the manual: undo and redo look spent when there is nothing to
// take back and say what they did, the rope's chosen first end is ringed until the second, and
// the bin's take shows a puff.
#include <gtest/gtest.h>

#include <string>

#include "app/save/UndoHistory.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

// A missing toast and a hidden one both read as empty. The words are taken from the toast's first
// child, so its text must stay there.
std::string toastText(GameWorld& g) {
  host::Object* toast = g.find("toast");
  if (!toast || !toast->activeSelf()) return "";
  return toast->children()[0]->get<host::Text>()->text;
}

float faceAlpha(GameWorld& g, const char* button) {
  return g.find(button)->children()[0]->get<host::Image>()->color.a;
}

TEST(Feedback, UndoAndRedoLookSpentWhenEmptyAndSayWhatTheyDid) {
  GameWorld g;
  app::installHistory(g.world);
  g.frames(2);
  EXPECT_LT(faceAlpha(g, "undo"), 0.5f) << "nothing to undo yet";
  EXPECT_LT(faceAlpha(g, "redo"), 0.5f);
  // A spent button only looks dim: it still takes the click and answers with a message.
  g.clickControl("undo");
  EXPECT_EQ(toastText(g), "Nothing to undo");

  g.clickControl("deleteAll");
  EXPECT_EQ(faceAlpha(g, "undo"), 1);
  g.clickControl("undo");
  EXPECT_EQ(toastText(g), "Undid: delete all");
  EXPECT_NE(g.find("Stick(Clone)"), nullptr);
  // Deleting everything was the only step recorded, so undoing it empties the undo side and fills
  // the redo side.
  EXPECT_LT(faceAlpha(g, "undo"), 0.5f);
  EXPECT_EQ(faceAlpha(g, "redo"), 1);
  g.clickControl("redo");
  EXPECT_EQ(toastText(g), "Redid: delete all");

  g.clickControl("slot:puska1");
  g.clickControl("undo");
  // The toast uses the name shown to the player, not the object name `puska1`.
  EXPECT_EQ(toastText(g), "Undid: a new Pistol");
  g.seconds(3);
  EXPECT_EQ(toastText(g), "") << "the toast goes by itself";
}

TEST(Feedback, TheRopesFirstEndIsRingedUntilTheSecond) {
  GameWorld g;
  g.frames(30);
  // The ring is one lasting object whose renderer is switched on and off, so this pointer serves
  // the whole test.
  auto* ring = g.find("ropeEndMark")->get<host::SpriteRenderer>();
  g.clickControl("rope");
  // Picking up the rope tool marks nothing by itself; the ring waits for a first end.
  EXPECT_FALSE(ring->enabled);
  host::Object* first = stickman::part(g.find("Stick(Clone)"), stickman::kTorso);
  host::Object* second = stickman::part(g.find("Stick2(Clone)"), stickman::kTorso);
  g.press(first->position().xy());
  g.release();
  g.frames(1);
  EXPECT_TRUE(ring->enabled);
  EXPECT_LT(host::Vec2::distance(g.find("ropeEndMark")->position().xy(), first->position().xy()),
            0.1f);
  g.press(second->position().xy());
  g.release();
  g.frames(1);
  EXPECT_FALSE(ring->enabled) << "tied: the ring goes";
  EXPECT_EQ(g.board().ropeList.size(), 1u);
}

TEST(Feedback, TheBinsTakeShowsAPuff) {
  GameWorld g;
  g.frames(30);
  // Held through a reference because the bin destroys him: it then compares equal to null, where a
  // raw pointer would dangle.
  host::Ref<host::Object> man(g.find("Stick(Clone)"));
  host::Object* torso = stickman::part(man.get(), stickman::kTorso);
  host::Vec2 grip = torso->position().xy() + host::Vec2{0.08f, 0};
  g.pointerTo(grip);
  g.frames(1);
  g.press(grip);
  // Unless the press really took hold of something, the drag to the bin would carry nothing.
  ASSERT_NE(g.board().pressedInst.get(), nullptr);
  EXPECT_EQ(g.find("dim(Clone)"), nullptr);
  auto bin = g.world.ui().controlCenter(g.find("bin"));
  // The bin is a screen control, so its centre is turned into world coordinates before the finger
  // can drag there.
  g.dragTo(g.camera().screenToWorld(*bin), 40);
  g.frames(2);
  EXPECT_TRUE(man == nullptr) << "taken";
  host::Object* puff = g.find("dim(Clone)");
  ASSERT_NE(puff, nullptr);
  EXPECT_LT(host::Vec2::distance(puff->position().xy(), g.camera().screenToWorld(*bin)), 2);
}

}  // namespace
