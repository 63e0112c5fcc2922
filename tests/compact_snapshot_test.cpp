// The compact snapshot that undo keeps: a busy scene comes back the same in another world, and
// a damaged snapshot gives a message and leaves the scene as it was.

#include <gtest/gtest.h>

#include "app/save/CompactSnapshot.h"
#include "app/save/SavedScenes.h"
#include "host/physics/Collider.h"
#include "tests/support/SceneBodies.h"

namespace {

using game_test::bodies;
using game_test::GameWorld;

TEST(CompactSnapshot, ABusySceneComesBackTheSameInAnotherWorld) {
  GameWorld a;
  game_test::busyScene(a);
  app::SnapshotBytes snap = app::takeSnapshot(a.world);
  std::vector<game_test::Body> saved = bodies(a.world);
  GameWorld b;
  b.frames(1);
  std::string error;
  ASSERT_TRUE(app::restoreSnapshot(b.world, snap, error)) << error;
  b.world.step(0);
  game_test::expectSameBodies(saved, bodies(b.world), 0.001f);
  EXPECT_EQ(b.board().ropeList.size(), a.board().ropeList.size());
  EXPECT_EQ(b.stickOf(b.find("Stick3(Clone)")).stickSkin, 1);
  EXPECT_FALSE(b.stickOf(b.find("Stick2(Clone)")).stay);
  stick& armed = b.stickOf(b.find("Stick(Clone)"));
  EXPECT_TRUE(armed.puskaActive && armed.skafander);
  EXPECT_EQ(armed.childrens[1]->object().parent(), &armed.object()) << "handles point home";
  b.frames(30);
  EXPECT_NE(b.find("Stick(Clone)"), nullptr);
}

// Cut short anywhere, or with any one byte changed, a snapshot is refused with a message or
// brings back a scene; the game never stops.
TEST(CompactSnapshot, ADamagedSnapshotIsRefusedAndTheSceneStays) {
  GameWorld g;
  g.frames(3);
  app::SnapshotBytes good = app::takeSnapshot(g.world);
  std::string error;
  app::SnapshotBytes cut(good.begin(), good.begin() + good.size() / 2);
  EXPECT_FALSE(app::restoreSnapshot(g.world, cut, error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  app::SnapshotBytes newer = good;
  newer[4] = 99;
  EXPECT_FALSE(app::restoreSnapshot(g.world, newer, error));
  EXPECT_NE(error.find("newer version"), std::string::npos) << error;
  EXPECT_FALSE(app::restoreSnapshot(g.world, {'{', '}'}, error));
  EXPECT_NE(error.find("not a Stickbox snapshot"), std::string::npos) << error;
  size_t objects = g.world.objectCount();
  g.frames(1);
  EXPECT_EQ(g.world.objectCount(), objects) << "nothing built aside is left over";
  for (size_t at = 5; at < good.size(); at += 7) {
    app::SnapshotBytes bent = good;
    bent[at] ^= 0x5a;
    if (!app::restoreSnapshot(g.world, bent, error)) {
      EXPECT_FALSE(error.empty());
    }
    g.world.step(0);
  }
  g.frames(2);
}

}  // namespace

namespace {

// A scene saved by the game before undo kept compact snapshots (scene version 1: the three
// stickmen of the start, a gun, a stickman dropped from a slot, one to take apart and a
// barrel) still loads.
TEST(SavedScene, AVersionOneFileLoads) {
  GameWorld g;
  g.frames(1);
  std::string error;
  ASSERT_TRUE(app::loadScene(
      g.world, std::string(STICKBOX_SOURCE_DIR) + "/tests/support/scene_v1.json", error))
      << error;
  g.world.step(0);
  for (const char* name :
       {"Stick(Clone)", "Stick3(Clone)", "puska1(Clone)", "Stick4(Clone)", "bure2(Clone)"})
    EXPECT_NE(g.find(name), nullptr) << name;
  EXPECT_NE(g.find("Stick2(Clone)", 1), nullptr) << "the one dropped from the slot";
  g.frames(10);
}

}  // namespace
