/*
 * Puts one standing stickman through hits, limpness, slow death, dismemberment and re-skinning,
 * and reads the result from its stick fields, joints, bodies and sprites. The fixture runs two
 * frames before looking the stickman up; a test then calls a stick method or sets a field, and
 * steps the world where timers or physics must act. Removals are checked shortly before and
 * shortly after their deadline, through references that turn null once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;
using namespace stickman;

class StickmanState : public ::testing::Test {
 protected:
  void SetUp() override {
    g.frames(2);
    man = g.find("Stick(Clone)");
    ASSERT_NE(man, nullptr);
    life = &g.stickOf(man);
  }
  // Looked up afresh on each call, so it gives null once the joint has been removed.
  host::HingeJoint* hinge(size_t p) { return part(man, Part(p))->get<host::HingeJoint>(); }
  host::Rigidbody* body(size_t p) { return part(man, Part(p))->get<host::Rigidbody>(); }

  GameWorld g;
  host::Object* man = nullptr;
  stick* life = nullptr;
};

TEST_F(StickmanState, TwoHitsLeaveItStandingTheThirdKills) {
  host::Object* bar = life->healthBar.get();
  life->minusHealth(4);
  life->minusHealth(4);
  EXPECT_EQ(life->health, 2);
  EXPECT_TRUE(life->stay);
  // Full health of 10 less two hits of 4 leaves 2, so the bar is about 0.351 wide.
  EXPECT_NEAR(bar->localScale().x, 2 / 5.7f, 1e-4f) << "each point takes 1/5.7 off the bar";
  // 2 - 4 would be -2, but the hit that kills leaves health at exactly 0.
  life->minusHealth(4);
  EXPECT_EQ(life->health, 0);
  EXPECT_FALSE(life->stay);
  EXPECT_FALSE(bar->activeSelf());
  for (Part p : {kHead, kPelvis, kUpperLeg, kBackUpperLeg, kLowerLeg, kBackLowerLeg})
    EXPECT_FALSE(hinge(p)->useMotor) << "part " << p;
  for (Part p : {kUpperLeg, kBackUpperLeg, kLowerLeg, kBackLowerLeg})
    EXPECT_FALSE(body(p)->freezeRotation) << "part " << p;
}

TEST_F(StickmanState, LimpStaysLimp) {
  life->stayOff();
  // Set by hand so that the second stayOff() can be seen to leave health alone.
  life->health = 0;
  life->stayOff();
  EXPECT_EQ(life->health, 0);
  life->minusHealth(3);
  EXPECT_EQ(life->health, -3) << "no lower limit once limp";
  EXPECT_FALSE(life->stay);
  // Limp is not the same as torn apart: the joints still hold.
  EXPECT_TRUE(life->joint);
}

TEST_F(StickmanState, SlowDeathOnAnUnhurtStickmanEndsAtTwoHealth) {
  life->deathing = true;
  // Each tick takes 2 health, about one a second. Four ticks bring 10 down to 2, and the half
  // second extra keeps the check clear of a tick.
  g.seconds(4.5f);
  EXPECT_EQ(life->health, 2);
  EXPECT_TRUE(life->stay);
  EXPECT_FALSE(life->deathing);
  EXPECT_EQ(life->deathingCount, 0);
  g.seconds(2);
  EXPECT_EQ(life->health, 2) << "a finished slow death ticks no more";
}

TEST_F(StickmanState, SlowDeathKillsAtTheTickThatEmptiesHealth) {
  // With 4 health the first tick leaves 2 and the second leaves 0, so death comes before the four
  // ticks are used up.
  life->health = 4;
  life->deathing = true;
  g.seconds(1.5f);
  EXPECT_EQ(life->health, 2);
  EXPECT_TRUE(life->stay);
  g.seconds(1);
  EXPECT_EQ(life->health, 0);
  EXPECT_FALSE(life->stay);
  int count = life->deathingCount;
  g.seconds(3);
  EXPECT_EQ(life->deathingCount, count) << "the remaining ticks do not run";
  EXPECT_EQ(life->health, 0);
}

TEST_F(StickmanState, HealthBarRidesUprightOverTheFallingHead) {
  host::Object* bar = life->healthBar.get();
  host::Object* head = part(man, kHead);
  host::Vec2 start = bar->position().xy();
  // The same velocity for every part throws the stickman as a whole; the torso's spin then tips
  // it, which the bar must not follow.
  for (size_t p = 0; p < kPartCount; ++p) body(p)->setVelocity({6, 8});
  body(kTorso)->setAngularVelocity(600);
  g.seconds(0.4f);
  host::Vec3 over = head->position();
  EXPECT_NEAR(bar->position().x, over.x, 1e-4f);
  EXPECT_NEAR(bar->position().y, over.y + 0.45f, 1e-4f);
  EXPECT_NEAR(bar->rotation(), 0, 1e-4f);
  EXPECT_GT(host::Vec2::distance(bar->position().xy(), start), 1) << "the throw carried it";
}

TEST_F(StickmanState, TakenApartItIsRemovedTwoSecondsLater) {
  // The raw pointer would dangle after the removal, while the reference can still be compared with
  // null.
  host::Ref<host::Object> root(man);
  life->deleteJoints();
  EXPECT_FALSE(life->stay);
  EXPECT_FALSE(life->joint);
  EXPECT_TRUE(life->timer);
  g.frames(1);
  for (size_t p = 0; p < kPartCount; ++p) EXPECT_EQ(hinge(p), nullptr) << "part " << p;
  g.seconds(1);
  // About one second has passed. Had the break restarted the count, the stickman would last until
  // about 3 s instead of 2 s.
  life->BrokeJoint();  // a second break cries and bleeds, but the count goes on
  EXPECT_GT(life->timerCount, 0.9f);
  // Brings the total to about 1.92 s, just short of removal; the next 0.2 s passes the deadline.
  g.seconds(0.9f);
  EXPECT_TRUE(root != nullptr);
  g.seconds(0.2f);
  EXPECT_TRUE(root == nullptr);
}

TEST_F(StickmanState, ZombieSkinsComeIndexForIndex) {
  display& d = g.board();
  struct Case {
    std::function<void(stick&)> change;
    host::Object* source;
    int skin;
  };
  // The first two are crossed: changeZombie1 takes its sprites from zombie2Real and changeZombie2
  // from zombie1Real, while stickSkin follows the method's number.
  const Case cases[] = {{[](stick& s) { s.changeZombie1(); }, d.zombie2Real.get(), 1},
                        {[](stick& s) { s.changeZombie2(); }, d.zombie1Real.get(), 2},
                        {[](stick& s) { s.changeZombie3(); }, d.zombie3Real.get(), 3}};
  life->stayOff();  // a corpse is re-skinned too
  for (const Case& c : cases) {
    c.change(*life);
    EXPECT_EQ(life->stickSkin, c.skin);
    const stick* zombie = c.source->get<stick>();
    // The loop below indexes both lists with one counter, so a difference in length must stop the
    // test first.
    ASSERT_EQ(zombie->childrens.size(), life->childrens.size());
    // Keeps a pair of missing sprites from passing as a match.
    ASSERT_NE(zombie->childrens[0]->object().get<host::SpriteRenderer>()->sprite, nullptr);
    for (size_t i = 0; i < life->childrens.size(); ++i)
      EXPECT_EQ(life->childrens[i]->object().get<host::SpriteRenderer>()->sprite,
                zombie->childrens[i]->object().get<host::SpriteRenderer>()->sprite)
          << "skin " << c.skin << " entry " << i;
  }
}

TEST_F(StickmanState, ReskinWithoutItsTemplateChangesNothing) {
  display& d = g.board();
  const host::Sprite* before = life->childrens[0]->object().get<host::SpriteRenderer>()->sprite;
  // This is the template changeZombie1 draws on, so clearing zombie1Real instead would not
  // exercise the case.
  d.zombie2Real = nullptr;
  life->changeZombie1();
  EXPECT_EQ(life->stickSkin, 0);
  EXPECT_EQ(life->childrens[0]->object().get<host::SpriteRenderer>()->sprite, before);
}

TEST_F(StickmanState, OwnPartsAndHeldFirearmNeverCollideOtherStickmenDo) {
  host::Physics& physics = g.world.physics();
  ASSERT_EQ(life->childrens.size(), 11u);
  host::Object* hand = part(man, kWeaponHolder);
  for (auto& a : life->childrens) {
    for (auto& b : life->childrens)
      if (a.get() != b.get()) {
        EXPECT_TRUE(physics.isIgnored(a.get(), b.get()));
      }
    // The hand's children are the held firearm's pieces, and each must be ignored by every body
    // collider.
    for (size_t k = 0; k < hand->childCount(); ++k)
      EXPECT_TRUE(physics.isIgnored(a.get(), hand->child(k)->get<host::Collider>()));
  }
  const stick& other = g.stickOf(g.find("Stick2(Clone)"));
  EXPECT_FALSE(physics.isIgnored(life->childrens[1].get(), other.childrens[1].get()));
}

TEST_F(StickmanState, TornJointMakesItFallApart) {
  // Far more than any joint holds, on the head alone.
  body(kHead)->addForce({0, 400000});
  // A joint torn by force must lead to the same flags as a direct deleteJoints() call.
  g.frames(3);
  EXPECT_FALSE(life->joint);
  EXPECT_TRUE(life->timer);
  EXPECT_FALSE(life->stay);
}

TEST_F(StickmanState, BloodSplashScattersAndGoesAfterTwoSeconds) {
  life->createKrv({1, 1});
  g.frames(2);
  // The reference is taken while the splash lives. It is still there after about 1.93 s and gone
  // after about 2.13 s.
  host::Ref<host::Object> splash(g.find("blood(Clone)"));
  ASSERT_TRUE(splash != nullptr);
  for (size_t i = 0; i < splash->childCount(); ++i) {
    float s = splash->child(i)->localScale().x;
    EXPECT_GE(s, 0.2f);
    EXPECT_LE(s, 0.5f);
  }
  g.seconds(1.9f);
  EXPECT_TRUE(splash != nullptr);
  g.seconds(0.2f);
  EXPECT_TRUE(splash == nullptr);
}

}  // namespace
