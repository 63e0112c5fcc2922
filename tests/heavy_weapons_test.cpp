// The cannon, the tank and the mortar in the whole game.

#include <gtest/gtest.h>

#include "host/render/SpriteRenderer.h"
#include "stickmen/stickPress.h"
#include "tests/support/ArenaFixture.h"
#include "weapons/bureExplode.h"
#include "controls/buttonGlobalGO.h"
#include "weapons/minobacac.h"
#include "weapons/tank.h"
#include "weapons/top.h"

namespace {

using game_test::Arena;
// The tests place weapons and stickmen by offsets from this x, and the searches for a fired copy
// skip whatever lies more than 10 units to its left.
constexpr float kFar = Arena::kFar;

class Cannon : public ::testing::Test {
 protected:
  void SetUp() override {
    g.lookAt(kFar);
    cannon = g.spawnOnGround("top1", kFar, 0.6f);
    g.frames(30);
  }
  top& loader() { return *cannon->get<top>(); }
  /// Takes the stickman by the torso and drags him onto the cannon, until he touches it.
  void dragInto(host::Object* man) {
    // The drag goes in steps of a thirtieth of the way and stops as soon as topGo changes from its
    // value at the start. With a cannon that is already loaded it normally runs all 30 steps. The
    // finger is never released here.
    host::Vec2 from = stickman::part(man, stickman::kTorso)->position().xy();
    host::Vec2 to = cannon->position().xy() + host::Vec2{0, 0.6f};
    g.hold(from);
    bool loaded = loader().topGo;
    for (int i = 1; i <= 30 && loader().topGo == loaded; ++i) {
      g.pointerTo(from + (to - from) * (i / 30.0f));
      g.frames(1);
    }
  }
  // Picks the first live match by name and place, so a stickman of the same name still near the
  // cannon would be returned too. It tells the shot apart only once the swallowed one is gone.
  host::Object* firedCopy() {
    for (auto& o : g.world.objects())
      if (o && !o->isDestroyed() && o->name() == "Stick(Clone)" && o->position().x > kFar - 10)
        return o.get();
    return nullptr;
  }

  Arena g;
  host::Object* cannon = nullptr;
};

TEST_F(Cannon, SwallowsADraggedStickmanAndFiresALimpCopyLeftAfterTwoSeconds) {
  host::Ref<host::Object> man(g.stickman(0, kFar + 3));
  g.frames(10);
  dragInto(man.get());
  ASSERT_TRUE(loader().topGo);
  // The cannon remembers the template and not the dragged stickman, so he can be destroyed long
  // before the shot.
  EXPECT_EQ(loader().stickCopy.get(), g.board().sticksOrg[0].get());
  g.frames(1);
  EXPECT_FALSE(man) << "swallowed whole";
  EXPECT_EQ(g.board().pressedInst.get(), nullptr) << "the drag is over";
  // Counted after the swallowing, so the one extra entry expected later can only be the fired
  // copy.
  size_t registered = g.board().globalList.size();
  // The checks at 1.9 and 2.1 seconds enclose the two-second delay from both sides.
  g.seconds(1.9f);
  EXPECT_EQ(firedCopy(), nullptr);
  EXPECT_GE(g.count("dim(Clone)"), 2) << "it smokes while loaded";
  g.seconds(0.2f);
  host::Object* shot = firedCopy();
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(loader().topGo);
  EXPECT_FALSE(g.stickOf(shot).stay);
  EXPECT_EQ(g.stickOf(shot).health, 0);
  EXPECT_EQ(g.stickOf(shot).myCopy.get(), g.board().sticksOrg[0].get());
  EXPECT_LT(stickman::part(shot, stickman::kHead)->get<host::Rigidbody>()->velocity().x, -10);
  ASSERT_EQ(g.board().globalList.size(), registered + 1);
  EXPECT_EQ(g.board().globalList.back().get(), shot);
}

TEST_F(Cannon, FiresTowardsMinusXEvenUpsideDown) {
  // Keeps the turned cannon from falling while it waits to fire.
  cannon->get<host::Rigidbody>()->setGravityScale(0);
  cannon->setRotation(180);
  // Loads the cannon through its fields, without a drag. Template 1 is used, so the shot is looked
  // for under the name Stick2(Clone).
  loader().stickCopy = g.board().sticksOrg[1];
  loader().topGo = true;
  g.seconds(2.1f);
  host::Object* shot = nullptr;
  for (auto& o : g.world.objects())
    if (o && !o->isDestroyed() && o->name() == "Stick2(Clone)" && o->position().x > kFar - 10)
      shot = o.get();
  ASSERT_NE(shot, nullptr);
  EXPECT_LT(stickman::part(shot, stickman::kHead)->get<host::Rigidbody>()->velocity().x, -10);
}

TEST_F(Cannon, KeepsASecondStickmanInHandWhileLoadedAndNeverLoadsWhileItselfHeld) {
  loader().topGo = true;
  host::Ref<host::Object> second(g.stickman(1, kFar + 3));
  g.frames(10);
  dragInto(second.get());
  g.frames(1);
  ASSERT_TRUE(second);
  EXPECT_NE(g.board().pressedInst.get(), nullptr) << "still in the player's hand";
  g.release();

  // Puts the cannon back to empty, so that being loaded already cannot be the reason it refuses
  // this time.
  loader().topGo = false;
  loader().timer = 0;
  host::Object* torso = stickman::part(second.get(), stickman::kTorso);
  g.board().pressedInst = torso;            // a stickman's part counts as dragged...
  cannon->get<stickPress>()->press = true;  // ...but the finger holds the cannon
  // The handler is called directly and no frame runs before the checks, so they see the effect of
  // this one contact alone.
  loader().onCollisionEnter(host::Collision{});
  EXPECT_FALSE(loader().topGo);
  EXPECT_TRUE(second);
}

struct TankRow {
  const char* name;
  host::Vec2 velocity;
  bool fells;
};
std::ostream& operator<<(std::ostream& os, const TankRow& r) { return os << r.name; }

class TankHit : public ::testing::TestWithParam<TankRow> {};

// The tank's speed as the contact begins decides; both limits are strict.
TEST_P(TankHit, FellsAStandingStickmanOnlyAboveTheSpeedLimits) {
  Arena g;
  // The tank floats at height 4 without gravity, 6 units to the side of the stickman, so the
  // contact made by hand below is meant to be the only one.
  host::Object* t = g.spawn("tank1", {kFar, 4});
  t->get<host::Rigidbody>()->setGravityScale(0);
  stick& man = g.standing(0, kFar + 6);
  g.frames(5);
  int before = g.splashes();
  // Set right before the contact with no frame between, so the handler sees exactly the speed in
  // the row.
  t->get<host::Rigidbody>()->setVelocity(GetParam().velocity);
  host::Object* head = stickman::part(&man.object(), stickman::kHead);
  host::Collision c;
  c.object = head;
  t->get<tank>()->onCollisionEnter(c);
  EXPECT_EQ(!man.stay, GetParam().fells);
  EXPECT_EQ(g.splashes() - before, GetParam().fells ? 1 : 0);
  if (GetParam().fells) {
    // Indexes count from zero, so the number of earlier splashes is the index of the first new
    // one: with 2 before, index 2 is the third.
    host::Object* splash = g.find("blood(Clone)", static_cast<size_t>(before));
    EXPECT_NEAR(splash->position().x, head->position().x, 1e-3f) << "blood at the touched part";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TankHit,
                         ::testing::Values(TankRow{"drivingAtSix", {6, 0}, false},
                                           TankRow{"fallingAtFour", {0, -4}, false},
                                           TankRow{"drivingFaster", {-6.2f, 0}, true},
                                           TankRow{"fallingFaster", {0, -4.3f}, true},
                                           TankRow{"rising", {0, 4.1f}, true},
                                           TankRow{"atRest", {0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tank, DroppedOnAStandingStickmanFellsHimAndPushedSlowlyDoesNothing) {
  Arena g;
  stick& slow = g.standing(1, kFar + 8);
  host::Object* pusher = g.spawnOnGround("tank1", kFar + 4, 1.0f);
  g.frames(30);
  for (int i = 0; i < 90; ++i) {
    // The sideways speed is renewed before every frame, so friction and contact cannot wear it
    // down. The vertical speed is passed through, which leaves gravity to work as usual.
    pusher->get<host::Rigidbody>()->setVelocity(
        {1.5f, pusher->get<host::Rigidbody>()->velocity().y});
    g.frames(1);
  }
  EXPECT_TRUE(slow.stay) << "a slow push is no hit";

  stick& under = g.standing(0, kFar - 4);
  g.frames(10);
  // No velocity is given, so the fall alone has to bring the tank above the vertical limit.
  g.spawn("tank1", {kFar - 4, 3});
  g.seconds(1.5f);
  EXPECT_FALSE(under.stay);
}

class Mortar : public ::testing::Test {
 protected:
  void SetUp() override {
    g.lookAt(kFar);
    mortar = g.spawnOnGround("minobacac1", kFar, 0.6f);
    g.frames(30);
  }
  const host::Sprite* picture() { return mortar->get<host::SpriteRenderer>()->sprite; }
  // Lists only shells that still exist, so the count drops when one goes off.
  std::vector<host::Object*> shells() {
    std::vector<host::Object*> out;
    for (auto& o : g.world.objects())
      if (o && !o->isDestroyed() && o->name() == "raketa(Clone)") out.push_back(o.get());
    return out;
  }

  Arena g;
  host::Object* mortar = nullptr;
};

TEST_F(Mortar, OnePressFiresExactlyTwoShellsOneToEachSideThenIdles) {
  const auto& faces = g.board().spritesMinobacacRaketa;
  // Stops the test here if pictures are missing, since indexes 0 to 2 are read below: 0 at rest, 1
  // after the right shot, 2 after the left.
  ASSERT_EQ(faces.size(), 3u);
  g.hold(mortar);
  g.release();
  g.clickControl("minobacacButton");
  EXPECT_TRUE(mortar->get<minobacac>()->go);
  EXPECT_TRUE(g.shownButtons().empty());
  g.seconds(0.3f);
  ASSERT_EQ(shells().size(), 1u);
  EXPECT_GT(shells()[0]->get<host::Rigidbody>()->velocity().x, 0) << "first to the right";
  EXPECT_EQ(picture(), faces[1]);
  // The first shell may go off before the next count. The Ref then turns null and one shell is
  // expected in place of two.
  host::Ref<host::Object> first(shells()[0]);
  // Pressing again during the salvo starts no second one.
  g.board().globalminobacacFire = mortar;
  // The action buttons are hidden by now, so the handler is called directly, with the mortar set
  // by hand as its target.
  g.board().minobacacButton->get<buttonGlobalGO>()->onClickMinobacac();
  g.seconds(0.25f);
  ASSERT_EQ(shells().size(), first ? 2u : 1u);
  host::Object* second = shells().back();
  EXPECT_LT(second->get<host::Rigidbody>()->velocity().x, 0) << "second to the left";
  EXPECT_EQ(picture(), faces[2]);
  g.seconds(0.6f);
  EXPECT_FALSE(mortar->get<minobacac>()->go);
  EXPECT_EQ(picture(), faces[0]);
  g.seconds(6);
  EXPECT_TRUE(shells().empty()) << "both went off and were cleared";
}

TEST_F(Mortar, AShellKillsOnlyTheFirstTwoKindsWithoutSlowingTimeAndPrimesBarrels) {
  std::vector<stick*> men;
  // Kinds 0 to 3 stand at offsets 4, 5, 6 and 7 and the shell comes down at 5.5. Kinds 1 and 2 are
  // both 0.5 away and kinds 0 and 3 both 1.5, so the kind decides who falls, not the distance.
  for (int kind = 0; kind < 4; ++kind) men.push_back(&g.standing(kind, kFar + 4 + kind));
  host::Ref<host::Object> barrel(g.spawnOnGround("bure2", kFar + 9, 0.45f));
  g.frames(10);
  g.spawn("raketa", {kFar + 5.5f, -1.2f});
  // The loop has to end as soon as the barrel is primed, because the barrel's own blast slows time
  // and would break the check inside. The limit of 120 frames keeps a dud from running on.
  for (int i = 0; i < 120 && barrel && barrel->get<bureExplode>()->exp == 0; ++i) {
    g.frames(1);
    EXPECT_FLOAT_EQ(g.world.time().timeScale, 1) << "a shell never slows time";
  }
  ASSERT_TRUE(barrel);
  EXPECT_EQ(barrel->get<bureExplode>()->exp, bureExplode::kPrimed);
  EXPECT_FALSE(men[0]->stay);
  EXPECT_FALSE(men[1]->stay);
  EXPECT_TRUE(men[2]->stay);
  EXPECT_TRUE(men[3]->stay);
  // Long enough for the primed barrel to blow up and for its slow motion to still be in force.
  g.seconds(0.3f);
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f) << "the barrel's own blast does";
}

}  // namespace
