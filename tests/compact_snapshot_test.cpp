// The compact snapshot that undo keeps: a busy scene comes back the same in another world, and
// a damaged snapshot gives a message and leaves the scene as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/save/CompactSnapshot.h"
#include "app/save/SavedScenes.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/render/SpriteRenderer.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stickPress.h"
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

// Bodies matched by name and place, whatever order their copies stand in.
void expectSameBodiesInAnyOrder(std::vector<game_test::Body> want,
                                std::vector<game_test::Body> have, float tolerance) {
  ASSERT_EQ(want.size(), have.size());
  for (const game_test::Body& w : want) {
    auto same = std::find_if(have.begin(), have.end(), [&](const game_test::Body& h) {
      return h.name == w.name && std::fabs(h.at.x - w.at.x) <= tolerance &&
             std::fabs(h.at.y - w.at.y) <= tolerance &&
             std::fabs(h.velocity.x - w.velocity.x) <= tolerance * 10 &&
             std::fabs(h.velocity.y - w.velocity.y) <= tolerance * 10;
    });
    EXPECT_NE(same, have.end()) << w.name << " at " << w.at.x << ", " << w.at.y;
    if (same != have.end()) have.erase(same);
  }
}

// An undo in the same world keeps the copies that still stand as the snapshot has them (moved
// ones are put back), builds anew the one that lost a joint since and the one that went, and
// takes away the one that came: every body as it was, as building them all anew gives.
TEST(CompactSnapshot, AnUndoInPlaceGivesWhatBuildingAnewGives) {
  GameWorld a;
  game_test::busyScene(a);
  app::SnapshotBytes snap = app::takeSnapshot(a.world);
  std::vector<game_test::Body> saved = bodies(a.world);
  host::Ref<host::Object> moved(a.find("Stick(Clone)"));
  host::Ref<host::Object> torn(a.find("Stick2(Clone)"));
  host::Vec2 before = moved->child(1)->position().xy();
  moved->setPosition(moved->position().xy() + host::Vec2{3, 2});  // and it falls from there
  auto* hinge = torn->child(2)->get<host::HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  a.world.destroyComponent(hinge);
  a.world.destroy(a.find("Stick3(Clone)"));
  game_test::spawnAt(a, "Stick2", {4, 3});
  a.frames(30);
  ASSERT_GT((moved->child(1)->position().xy() - before).magnitude(), 1.0f);
  std::string error;
  ASSERT_TRUE(app::restoreSnapshot(a.world, snap, error)) << error;
  a.world.step(0);
  expectSameBodiesInAnyOrder(saved, bodies(a.world), 0.001f);
  EXPECT_EQ(a.find("Stick(Clone)"), moved.get()) << "moved back, not built anew";
  EXPECT_FALSE(torn) << "a copy that lost a joint is built anew";
  EXPECT_NE(a.find("Stick3(Clone)"), nullptr);
  EXPECT_EQ(a.find("Stick2(Clone)", 1), nullptr) << "the one that came is gone";
  GameWorld b;
  b.frames(1);
  ASSERT_TRUE(app::restoreSnapshot(b.world, snap, error)) << error;
  b.world.step(0);
  EXPECT_EQ(a.world.physics().jointCount(), b.world.physics().jointCount()) << "the torn joint too";
  EXPECT_EQ(a.world.physics().bodyCount(), b.world.physics().bodyCount());
  EXPECT_EQ(a.board().ropeList.size(), b.board().ropeList.size());
  a.frames(30);
}

// A stickman the finger holds is built anew by an undo, as the others are not: the finger lets
// go of it, as it did when every copy was built anew.
TEST(CompactSnapshot, AnUndoLetsGoOfWhatTheFingerHolds) {
  GameWorld g;
  g.frames(30);
  host::Object* torso = stickman::part(g.find("Stick(Clone)"), stickman::kTorso);
  host::Vec2 grip = torso->position().xy() + host::Vec2{0.08f, 0.1f};
  g.pointerTo(grip);
  g.frames(1);
  g.press(grip);
  host::HingeJoint& finger = *g.board().mouseHinge->get<host::HingeJoint>();
  ASSERT_EQ(finger.connectedObject(), torso);
  host::Ref<host::Object> other(g.find("Stick2(Clone)"));
  app::SnapshotBytes snap = app::takeSnapshot(g.world);
  std::string error;
  ASSERT_TRUE(app::restoreSnapshot(g.world, snap, error)) << error;
  g.world.step(0);
  EXPECT_EQ(finger.connectedObject(), nullptr);
  host::Object* back = stickman::part(g.find("Stick(Clone)"), stickman::kTorso);
  EXPECT_NE(back, torso);
  EXPECT_FALSE(back->get<stickPress>()->press);
  EXPECT_EQ(g.find("Stick2(Clone)"), other.get()) << "one the finger does not hold is kept";
  g.frames(10);
}

// The first part of a copy, depth first, with a component of class C.
template <class C>
C* firstOf(host::Object& o) {
  if (C* c = o.get<C>()) return c;
  for (const auto& child : o.children())
    if (C* c = child ? firstOf<C>(*child.get()) : nullptr) return c;
  return nullptr;
}

// A snapshot holds a field only where the copy's differs from its template's: a field of each
// kind changed on one copy comes back in another world, and a number that is not finite (an
// unbreakable joint while the finger holds a stickman) stays as the template has it.
TEST(CompactSnapshot, EachKindOfChangedFieldComesBack) {
  GameWorld a;
  a.frames(5);
  host::Object& copy = *a.find("Stick(Clone)");
  auto* sprite = firstOf<host::SpriteRenderer>(copy);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->sprite, nullptr);
  sprite->color = {0.25f, 0.5f, 0.75f, 1};
  sprite->sortingLayer = "Front";
  sprite->sortingOrder = 300;  // more than a byte
  sprite->flipX = !sprite->flipX;
  ASSERT_EQ(sprite->size.x, 0);
  sprite->size.x = -0.0f;  // a zero's sign is a difference too
  sprite->sprite = nullptr;
  auto* collider = firstOf<host::Collider>(copy);
  collider->points = {{0, 0}, {0.5f, 0}, {0, 0.5f}};
  collider->friction = 0.75f;
  auto* press = firstOf<stickPress>(copy);
  ASSERT_TRUE(press->father);
  press->father.reset();
  auto* joint = firstOf<host::HingeJoint>(copy);
  float templateBreak = joint->object().madeFrom()->get<host::HingeJoint>()->breakForce();
  ASSERT_TRUE(std::isfinite(templateBreak));
  joint->setBreakForce(std::numeric_limits<float>::infinity());
  joint->anchor = {0.125f, 0.25f};
  app::SnapshotBytes snap = app::takeSnapshot(a.world);

  GameWorld b;
  b.frames(1);
  std::string error;
  ASSERT_TRUE(app::restoreSnapshot(b.world, snap, error)) << error;
  b.world.step(0);
  host::Object& back = *b.find("Stick(Clone)");
  auto* sprite2 = firstOf<host::SpriteRenderer>(back);
  EXPECT_EQ(sprite2->color.b, 0.75f);
  EXPECT_EQ(sprite2->sortingLayer, "Front");
  EXPECT_EQ(sprite2->sortingOrder, 300);
  EXPECT_EQ(sprite2->flipX, sprite->flipX);
  EXPECT_TRUE(std::signbit(sprite2->size.x));
  EXPECT_EQ(sprite2->sprite, nullptr);
  auto* collider2 = firstOf<host::Collider>(back);
  EXPECT_EQ(collider2->points.size(), 3u);
  EXPECT_EQ(collider2->friction, 0.75f);
  EXPECT_FALSE(firstOf<stickPress>(back)->father);
  auto* joint2 = firstOf<host::HingeJoint>(back);
  EXPECT_EQ(joint2->breakForce(), templateBreak);
  EXPECT_EQ(joint2->anchor.y, 0.25f);
  // The copies left alone come back as they were.
  EXPECT_EQ(firstOf<stickPress>(*b.find("Stick2(Clone)"))->father.get(), b.find("Stick2(Clone)"));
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
