#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "host/physics/DistanceJoint.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/PairSet.h"
#include "tests/support/HostFixture.h"

using namespace host;
using game_test::box;
using game_test::Probe;
using game_test::run;

namespace {
// A 1 kg weight hanging on a hinge one unit below a fixed anchor.
HingeJoint* hangWeight(World& w) {
  Object* anchor = box(w, "anchor", {0, 5}, {0.2f, 0.2f}, BodyType::fixed);
  Object* weight = box(w, "weight", {0, 4}, {0.5f, 0.5f});
  weight->get<Rigidbody>()->mass = 1;
  auto* hinge = weight->add<HingeJoint>();
  hinge->connectedBody = anchor->get<Rigidbody>();
  hinge->anchor = {0, 1};
  return hinge;
}
}  // namespace

TEST(Physics, BoxComesToRestOnTheGround) {
  World w;
  game_test::ground(w);
  Object* b = box(w, "b", {0, 3}, {1, 1});
  run(w, 180);
  EXPECT_NEAR(b->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b->rotation(), 0, 0.5f);
}

TEST(Physics, IgnoredPairsNeverCollideWhileOthersDo) {
  World w;
  Object* floor = game_test::ground(w);
  Object* a = box(w, "a", {0, 1}, {1, 1});
  Object* b = box(w, "b", {0, 3}, {1, 1});
  Object* c = box(w, "c", {3, 1}, {1, 1});
  Object* d = box(w, "d", {3, 3}, {1, 1});
  w.awakenPending();
  w.physics().ignoreCollision(a->get<Collider>(), b->get<Collider>());
  EXPECT_TRUE(w.physics().isIgnored(b->get<Collider>(), a->get<Collider>()));
  run(w, 180);
  EXPECT_NEAR(d->position().y, 1.5f, 0.05f) << "c and d stack";
  EXPECT_NEAR(b->position().y, a->position().y, 0.05f) << "b falls through a";
  EXPECT_NEAR(b->position().y, 0.5f, 0.05f) << "but both rest on the ground";
  (void)floor;
  (void)c;
}

TEST(Physics, DebrisTouchesOnlyStaticColliders) {
  World w;
  game_test::ground(w);
  Object* crate = box(w, "crate", {0, 0.5f}, {1, 1});
  Object* drop = box(w, "drop", {0, 3}, {0.2f, 0.2f});
  Object* second = box(w, "second", {0, 4}, {0.2f, 0.2f});
  for (Object* o : {drop, second}) o->get<Collider>()->onlyTouchesStatic = true;
  run(w, 180);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(drop->position().y, 0.1f, 0.02f) << "through the crate, onto the ground";
  EXPECT_NEAR(second->position().y, 0.1f, 0.02f) << "nor does debris stack";
}

TEST(Physics, ForceIsForOneStepNotAnImpulse) {
  World w;
  w.physics().setGravity({0, 0});
  Object* b = box(w, "b", {0, 0}, {1, 1});
  b->get<Rigidbody>()->mass = 2;
  w.awakenPending();
  b->get<Rigidbody>()->addForce({100, 0});
  w.step(0.02f);  // exactly one step
  EXPECT_NEAR(b->get<Rigidbody>()->velocity().x, 100.0f / 2 * 0.02f, 1e-4);
  w.step(0.02f);
  EXPECT_NEAR(b->get<Rigidbody>()->velocity().x, 1.0f, 1e-4) << "the force is gone";
}

TEST(Physics, KinematicMoveReachesTargetInOneStep) {
  World w;
  Object* k = box(w, "k", {0, 0}, {1, 1}, BodyType::kinematic);
  w.awakenPending();
  k->get<Rigidbody>()->movePosition({1.5f, 1});
  w.step(0.02f);
  EXPECT_NEAR(k->position().x, 1.5f, 1e-4);
  EXPECT_NEAR(k->position().y, 1, 1e-4);
  w.step(0.02f);
  EXPECT_NEAR(k->position().x, 1.5f, 1e-4) << "it stops there";
}

TEST(Physics, HingeWithBreakForceBreaksAndReports) {
  World w;
  HingeJoint* hinge = hangWeight(w);
  Object* weight = &hinge->object();
  hinge->setBreakForce(50);
  auto* probe = weight->add<Probe>();
  Ref<HingeJoint> rh(hinge);
  run(w, 30);
  EXPECT_TRUE(rh != nullptr) << "gravity alone (about 10 N) does not break it";
  EXPECT_EQ(probe->jointBreaks, 0);
  weight->get<Rigidbody>()->addForce({0, -5000});
  run(w, 2);
  EXPECT_EQ(probe->jointBreaks, 1);
  EXPECT_TRUE(rh == nullptr) << "a broken joint is removed";
  run(w, 60);
  EXPECT_LT(weight->position().y, 3) << "and the weight falls free";
  EXPECT_EQ(w.physics().jointCount(), 0u);
}

TEST(Physics, BreakForceSetOnALiveJointTakesEffect) {
  // Made unbreakable while built, then given a limit: the limit holds from then on.
  World w;
  HingeJoint* hinge = hangWeight(w);
  Object* weight = &hinge->object();
  auto* probe = weight->add<Probe>();
  run(w, 5);
  hinge->setBreakForce(std::numeric_limits<float>::infinity());
  weight->get<Rigidbody>()->addForce({0, -5000});
  run(w, 2);
  EXPECT_EQ(probe->jointBreaks, 0) << "no limit, no break";
  hinge->setBreakForce(50);
  weight->get<Rigidbody>()->addForce({0, -5000});
  run(w, 2);
  EXPECT_EQ(probe->jointBreaks, 1) << "a limit given later holds too";
}

TEST(Physics, TriggerReportsEntryOnceAndStayEveryStep) {
  World w;
  w.physics().setGravity({0, 0});
  Object* area = w.create("area");
  auto* tc = area->add<Collider>();
  tc->isTrigger = true;
  tc->size = {2, 2};
  auto* areaProbe = area->add<Probe>();
  Object* b = box(w, "b", {0, 0}, {0.5f, 0.5f});
  auto* bodyProbe = b->add<Probe>();
  run(w, 60, 0.02f);  // 60 steps inside
  EXPECT_EQ(areaProbe->triggerEnters, 1);
  EXPECT_EQ(bodyProbe->triggerEnters, 1);
  EXPECT_EQ(areaProbe->triggerStays, 59);
  b->setPosition(Vec2{10, 0});
  run(w, 10, 0.02f);
  EXPECT_EQ(areaProbe->triggerStays, 59) << "stay ends once the body leaves";
  EXPECT_EQ(areaProbe->triggerEnters, 1);
}

// Paused, a pass of no time runs only after something changed since the last one: a crowd
// left alone costs nothing, while a move, a spawn or a grab is still taken up at once.
TEST(Physics, APausedWorldSettlesOnlyWhatChanged) {
  World w;
  game_test::ground(w);
  Object* crate = box(w, "crate", {0, 0.5f}, {1, 1});
  Object* finger = box(w, "finger", {5, 3}, {0.2f, 0.2f}, BodyType::kinematic);
  run(w, 30);
  w.time().playerSpeed = 0;
  auto passes = [&](auto&& change) {
    uint32_t before = w.physics().steps();
    change();
    w.step(1.0f / 60);
    return w.physics().steps() - before;
  };
  auto nothing = [] {};
  EXPECT_EQ(passes(nothing), 1u) << "the first paused frame looks once";
  EXPECT_EQ(passes(nothing), 0u);
  EXPECT_EQ(passes(nothing), 0u);
  EXPECT_EQ(passes([&] { crate->setPosition(Vec2{2, 0.5f}); }), 1u) << "moved from code";
  EXPECT_NEAR(crate->get<Rigidbody>()->position().x, 2, 1e-4);
  EXPECT_EQ(passes(nothing), 0u);
  EXPECT_EQ(passes([&] { crate->setPosition(crate->position()); }), 0u) << "set where it was";
  EXPECT_EQ(passes([&] { box(w, "spawned", {-3, 2}, {1, 1}); }), 1u) << "spawned";
  EXPECT_EQ(passes(nothing), 0u);
  Rigidbody* anchor = finger->get<Rigidbody>();
  EXPECT_EQ(passes([&] { anchor->movePosition(anchor->position()); }), 0u) << "held still";
  EXPECT_EQ(passes([&] { anchor->movePosition({5, 4}); }), 1u) << "dragged";
  EXPECT_NEAR(anchor->position().y, 4, 1e-4);
  EXPECT_EQ(passes([&] { crate->add<HingeJoint>()->setConnectedBody(anchor); }), 1u) << "grabbed";
  EXPECT_EQ(passes(nothing), 0u);
  EXPECT_EQ(passes([&] { crate->setActive(false); }), 1u) << "switched off";
  EXPECT_FALSE(crate->get<Rigidbody>()->body()->IsEnabled()) << "a hidden crate collides no more";
  EXPECT_EQ(passes(nothing), 0u);
  w.time().playerSpeed = 1;
  EXPECT_EQ(passes([&] { w.step(1.0f / 60); }), 1u) << "a step of time, then";
  w.time().playerSpeed = 0;
  EXPECT_EQ(passes(nothing), 1u) << "and a look after it";
}

TEST(Physics, RopeKeepsMaxDistanceOnlyAndEndsCollide) {
  World w;
  Object* top = box(w, "top", {0, 5}, {0.2f, 0.2f}, BodyType::fixed);
  Object* end = box(w, "end", {0, 3}, {0.3f, 0.3f});
  auto* rope = end->add<DistanceJoint>();
  rope->connectedBody = top->get<Rigidbody>();
  run(w, 120);
  EXPECT_NEAR(rope->distance, 2, 1e-3) << "length taken at creation";
  EXPECT_NEAR(Vec2::distance(end->position().xy(), top->position().xy()), 2, 0.05f);
  end->setPosition(Vec2{0, 4.5f});  // slack: nothing pushes it back out
  w.physics().setGravity({0, 0});
  end->get<Rigidbody>()->setVelocity({});
  run(w, 10);
  EXPECT_NEAR(end->position().y, 4.5f, 0.01f);
}

TEST(Physics, QueriesFindShapesByOverlap) {
  World w;
  box(w, "a", {0, 0}, {1, 1}, BodyType::fixed);
  Object* c = w.create("circle");
  c->setLocalPosition({3, 0, 0});
  auto* cc = c->add<Collider>();
  cc->shape = ShapeKind::circle;
  cc->radius = 0.5f;
  w.awakenPending();
  EXPECT_EQ(w.physics().overlapCircle({1.5f, 0}, 0.45f).size(), 0u);
  EXPECT_EQ(w.physics().overlapCircle({1.5f, 0}, 1.05f).size(), 2u);
  EXPECT_EQ(w.physics().overlapPoint({3, 0.4f}), cc);
  EXPECT_EQ(w.physics().overlapPoint({3.4f, 0.4f}), nullptr) << "outside the round shape";
  // A static collider follows its object when moved.
  c->setPosition(Vec2{10, 0});
  w.step(0.02f);
  EXPECT_EQ(w.physics().overlapPoint({10, 0}), cc);
}

TEST(Physics, FreezeRotationAndCapsuleShape) {
  World w;
  game_test::ground(w);
  Object* o = box(w, "leg", {0, 2}, {0.2f, 1});
  o->get<Collider>()->shape = ShapeKind::capsule;
  o->setLocalEuler({0, 0, 30});
  o->get<Rigidbody>()->freezeRotation = true;
  run(w, 120);
  EXPECT_NEAR(o->rotation(), 30, 1e-3);
  o->get<Rigidbody>()->setFreezeRotation(false);
  run(w, 120);
  EXPECT_GT(std::abs(o->rotation() - 30), 5) << "free to topple";
}

// Box2D works a body's mass out anew from its shapes when its rotation is fixed or freed: the
// mass given in kilograms stays (a fallen stickman's legs, frozen while he stood, keep theirs).
TEST(Physics, FreezingOrFreeingRotationKeepsTheMass) {
  World w;
  Object* o = box(w, "leg", {0, 2}, {0.14f, 0.55f});
  auto* rb = o->get<Rigidbody>();
  rb->mass = 8;
  rb->freezeRotation = true;
  run(w, 1);
  for (bool frozen : {false, true, false}) {
    rb->setFreezeRotation(frozen);
    EXPECT_NEAR(rb->body()->GetMass(), 8, 1e-4) << "frozen " << frozen;
  }
  EXPECT_GT(rb->body()->GetInertia(), 0) << "free to turn";
}

// A bullet is swept along its path; a body given its speed from code or by a push has the step
// swept by Box2D's continuous collision while it stays fast. A body made fast by the physics
// alone (a limb swung by its body) is not: the game's walls are thick for it.
TEST(Physics, WhatIsSweptThroughThinWalls) {
  enum class Speed { bullet, setFromCode, pushed, byThePhysics };
  struct Case {
    Speed how;
    bool stopsAtWall;
  } cases[] = {{Speed::bullet, true},
               {Speed::setFromCode, true},
               {Speed::pushed, true},
               {Speed::byThePhysics, false}};
  for (const Case& c : cases) {
    World w;
    w.physics().setGravity({0, 0});
    box(w, "wall", {5, 0}, {0.1f, 3}, BodyType::fixed);
    Object* shot = box(w, "shot", {0, 0}, {0.16f, 0.06f});
    auto* rb = shot->get<Rigidbody>();
    rb->bullet = c.how == Speed::bullet;
    rb->mass = 0.4f;
    w.awakenPending();
    Vec2 v{90, 0};  // 1.8 units a step, wall 0.1 thick
    if (c.how == Speed::pushed)
      rb->addForce(v * (rb->mass / 0.02f));
    else if (c.how == Speed::byThePhysics)
      rb->body()->SetLinearVelocity({v.x, v.y});
    else
      rb->setVelocity(v);
    run(w, 10, 0.02f);
    EXPECT_EQ(shot->position().x < 5, c.stopsAtWall) << static_cast<int>(c.how);
  }
}

TEST(Physics, BodiesFollowTheirObjectsMovedFromCode) {
  // Each way of moving from code, on the body's own object or on an ancestor of it; the body
  // must be there after the next step, asleep or not.
  struct Case {
    const char* what;
    std::function<void(Object& body, Object& parent, Object& grandparent)> move;
    Vec2 expected;
  } cases[] = {
      {"setPosition",
       [](Object& b, Object&, Object&) {
         b.setPosition(Vec2{3, 4});
       },
       {3, 4}},
      {"setLocalPosition",
       [](Object& b, Object&, Object&) {
         b.setLocalPosition({0, 1, 0});
       },
       {2, 3}},
      {"setPose",
       [](Object& b, Object&, Object&) {
         b.setPose({-1, 1}, 0);
       },
       {-1, 1}},
      {"parent moved",
       [](Object&, Object& p, Object&) {
         p.setLocalPosition({0, 5, 0});
       },
       {3, 5}},
      {"parent turned",
       [](Object&, Object& p, Object&) {
         p.setLocalEuler({0, 0, 90});
       },
       {2, 3}},
      {"parent scaled",
       [](Object&, Object& p, Object&) {
         p.setLocalScale({2, 2, 1});
       },
       {4, 2}},
      {"grandparent moved",
       [](Object&, Object&, Object& g) {
         g.setPosition(Vec2{-2, 0});
       },
       {-1, 2}},
  };
  for (const Case& c : cases) {
    World w;
    w.physics().setGravity({0, 0});
    Object* grandparent = w.create("grandparent");
    grandparent->setLocalPosition({2, 0, 0});
    Object* parent = w.create("parent");
    parent->setParent(grandparent);
    parent->setLocalPosition({0, 2, 0});
    Object* body = box(w, "body", {1, 0}, {0.5f, 0.5f});
    body->setParent(parent, false);  // at (3, 2)
    w.awakenPending();
    run(w, 60);
    ASSERT_FALSE(body->get<Rigidbody>()->body()->IsAwake()) << "left alone, it went to sleep";
    body->setTag("probe");
    // A decoy a little off where the body goes, nearer there than where the body was.
    Object* decoy = w.create("decoy");
    decoy->setTag("probe");
    decoy->setLocalPosition({c.expected.x + 0.3f, c.expected.y, 0});
    c.move(*body, *parent, *grandparent);
    // Until the step the body lags behind: the quick look over a crowd must not read it.
    EXPECT_EQ(w.nearestWithTag("probe", c.expected), body) << c.what;
    run(w, 1, 0.02f);  // one physics step
    b2Vec2 at = body->get<Rigidbody>()->body()->GetPosition();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4) << c.what;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4) << c.what;
  }
}

TEST(Physics, HingeSpringSteersItsMotorBackToThePose) {
  struct Case {
    const char* what;
    bool motor;
    float springGain;
    bool returns;
  } cases[] = {{"spring and motor", true, 3, true},
               {"spring, motor off", false, 3, false},
               {"motor, no spring", true, 0, false}};
  for (const Case& c : cases) {
    World w;
    w.physics().setGravity({0, 0});
    Object* anchor = box(w, "anchor", {0, 0}, {0.2f, 0.2f}, BodyType::fixed);
    Object* arm = box(w, "arm", {0, -1}, {0.2f, 1});
    auto* hinge = arm->add<HingeJoint>();
    hinge->connectedBody = anchor->get<Rigidbody>();
    hinge->anchor = {0, 1};
    hinge->useMotor = true;
    // Swing it off the pose on the motor alone, then let the case take over.
    hinge->setMotor(200, 100);
    run(w, 12, 0.02f);
    ASSERT_GT(std::fabs(hinge->jointAngle()), 20) << c.what;
    hinge->setMotor(0, 100);
    hinge->setUseMotor(c.motor);
    hinge->setSpring(c.springGain, 0.5f, 400);
    arm->get<Rigidbody>()->setAngularVelocity(0);
    run(w, 150, 0.02f);
    EXPECT_EQ(std::fabs(hinge->jointAngle()) < 1, c.returns)
        << c.what << ": " << hinge->jointAngle();
  }
  // A hinge that goes with its spring leaves nothing behind to steer.
  World w;
  Object* anchor = box(w, "anchor", {0, 0}, {0.2f, 0.2f}, BodyType::fixed);
  Object* arm = box(w, "arm", {0, -1}, {0.2f, 1});
  auto* hinge = arm->add<HingeJoint>();
  hinge->connectedBody = anchor->get<Rigidbody>();
  hinge->useMotor = true;
  hinge->setSpring(3, 0.5f, 400);
  run(w, 2);
  w.destroyComponent(hinge);
  w.destroy(anchor);
  run(w, 5);
  EXPECT_EQ(w.physics().jointCount(), 0u);
}

// The pairs met in a step: as a set would say, through growing past its first room and clearing
// between steps, with keys made as the physics makes them (two ids side by side).
TEST(Physics, PairsMetInAStepAreEachTakenOnce) {
  PairSet pairs;
  for (uint32_t step = 0; step < 3; ++step) {
    std::unordered_set<uint64_t> expected;
    for (uint64_t a = 1; a < 60; ++a)
      for (uint64_t b = a; b < a + 4 + step * 20; b += 1 + a % 3) {
        uint64_t key = (a << 32) | b;
        EXPECT_EQ(pairs.insert(key), expected.insert(key).second) << a << " " << b;
      }
    EXPECT_EQ(pairs.size(), expected.size());
    for (uint64_t key : expected) EXPECT_FALSE(pairs.insert(key));
    pairs.clear();
    EXPECT_EQ(pairs.size(), 0u);
    EXPECT_TRUE(pairs.insert(expected.empty() ? 1 : *expected.begin())) << "cleared";
    pairs.clear();
  }
}
