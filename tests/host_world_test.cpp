#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/physics/DistanceJoint.h"
#include "host/physics/HingeJoint.h"
#include "host/ui/Input.h"
#include "tests/support/HostFixture.h"

using namespace host;
using game_test::Probe;

STICKBOX_BEHAVIOUR(Probe);

TEST(Handles, DestroyedObjectAndItsComponentsReadAsNone) {
  World w;
  Object* o = w.create("thing");
  Object* child = w.create("child", o);
  auto* probe = o->add<Probe>();
  Ref<Object> ro(o), rc(child);
  Ref<Probe> rp(probe);
  w.step(0.016f);
  ASSERT_TRUE(ro != nullptr);
  w.destroy(o);
  EXPECT_TRUE(ro != nullptr) << "destruction waits for the end of the frame";
  w.step(0.016f);
  EXPECT_TRUE(ro == nullptr);
  EXPECT_TRUE(rc == nullptr) << "children go with their parent";
  EXPECT_TRUE(rp == nullptr);
  // A new object may reuse the slot; the old handle must not see it.
  Object* other = w.create("other");
  EXPECT_TRUE(ro == nullptr);
  EXPECT_NE(ro.get(), other);
  // Destroying through a stale pointer-free path is a no-op.
  w.destroy(ro.get());
  w.step(0.016f);
}

TEST(Handles, DelayedDestroyCountsGameTime) {
  World w;
  Ref<Object> o(w.create("later"));
  w.time().timeScale = 0.5f;
  w.destroy(o.get(), 0.5f);
  game_test::run(w, 50, 0.02f);  // 0.5 s of game time
  EXPECT_TRUE(o != nullptr);
  game_test::run(w, 60, 0.02f);
  EXPECT_TRUE(o == nullptr);
}

TEST(Lifecycle, CallbacksRunInOrderAndInactiveCopiesWait) {
  World w;
  Object* tmpl = w.create("Tmpl");
  tmpl->add<Probe>();
  tmpl->setActive(false);
  w.step(0.016f);
  EXPECT_EQ(tmpl->get<Probe>()->awakes, 0) << "an inactive template never comes to life";

  Object* copy = w.instantiate(tmpl, {1, 2, 0});
  EXPECT_EQ(copy->name(), "Tmpl(Clone)");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->get<Probe>()->awakes, 0);
  copy->setActive(true);
  EXPECT_EQ(copy->get<Probe>()->awakes, 1);
  EXPECT_EQ(copy->get<Probe>()->enables, 1);
  EXPECT_EQ(copy->get<Probe>()->starts, 0);
  w.step(0.02f);
  EXPECT_EQ(copy->get<Probe>()->starts, 1);
  EXPECT_EQ(copy->get<Probe>()->updates, 1);
  EXPECT_EQ(copy->get<Probe>()->fixedUpdates, 1);
  copy->setActive(false);
  w.step(0.02f);
  EXPECT_EQ(copy->get<Probe>()->updates, 1) << "inactive objects get no frame";
  copy->setActive(true);
  EXPECT_EQ(copy->get<Probe>()->awakes, 1);
  EXPECT_EQ(copy->get<Probe>()->enables, 2);
}

namespace {
// A stickman-shaped template of two parts, "torso" and "arm", under "Stick".
Object* twoPartStick(World& w) {
  Object* root = w.create("Stick");
  game_test::box(w, "torso", {0, 1}, {0.2f, 0.6f})->setParent(root);
  game_test::box(w, "arm", {0.2f, 1}, {0.1f, 0.5f})->setParent(root);
  return root;
}
}  // namespace

TEST(Copies, HandlesInsideTheSubtreePointAtTheCopy) {
  World w;
  // The parts joined by a hinge, a probe linking to a part.
  Object* root = twoPartStick(w);
  Object* torso = root->child(0);
  Object* arm = root->child(1);
  auto* hinge = arm->add<HingeJoint>();
  hinge->connectedBody = torso->get<Rigidbody>();
  auto* probe = root->add<Probe>();
  probe->link = torso;
  Object* outside = w.create("outside");
  arm->add<Probe>()->link = outside;
  root->setActive(false);

  Object* copy = w.instantiate(root, {5, 0, 0});
  copy->setActive(true);
  Object* copyTorso = copy->child(0);
  Object* copyArm = copy->child(1);
  EXPECT_EQ(copy->get<Probe>()->link.get(), copyTorso);
  EXPECT_EQ(copyArm->get<Probe>()->link.get(), outside) << "handles outside stay as they are";
  auto* copyHinge = copyArm->get<HingeJoint>();
  EXPECT_EQ(copyHinge->connectedBody.get(), copyTorso->get<Rigidbody>());
  ASSERT_TRUE(copyHinge->isJoined());
  EXPECT_EQ(copyHinge->b2()->GetBodyA(), copyArm->get<Rigidbody>()->body());
  EXPECT_EQ(copyHinge->b2()->GetBodyB(), copyTorso->get<Rigidbody>()->body());
  EXPECT_NEAR(copyTorso->position().x, 5, 1e-5);
  EXPECT_EQ(w.physics().bodyCount(), 2u) << "the template has no bodies of its own";
}

// Lookups of the host's own classes test a bit; a class derived from one is still told apart.
TEST(Copies, ComponentLookupsTellDerivedClassesApart) {
  World w;
  Object* root = twoPartStick(w);
  Object* arm = root->child(1);
  arm->add<DistanceJoint>()->connectedBody = root->child(0)->get<Rigidbody>();
  arm->add<Probe>();
  root->setActive(false);
  Object* copy = w.instantiate(root, {5, 0, 0});
  copy->setActive(true);
  for (Object* o : {arm, copy->child(1)}) {
    SCOPED_TRACE(o == arm ? "template" : "copy");
    EXPECT_EQ(o->get<HingeJoint>(), nullptr) << "a distance joint is no hinge";
    EXPECT_NE(o->get<DistanceJoint>(), nullptr);
    EXPECT_EQ(o->get<Joint>(), o->get<DistanceJoint>());
    EXPECT_EQ(static_cast<Behaviour*>(o->get<Probe>()), o->get<Behaviour>());
    EXPECT_EQ(o->getAll<Behaviour>().size(), 1u);
    EXPECT_NE(o->get<Collider>(), nullptr);
    EXPECT_EQ(o->getInParents<Rigidbody>(), o->get<Rigidbody>());
  }
  int told = 0;
  w.forEachBehaviour(copy->child(1),
                     [&](Behaviour& b) { told += &b == copy->child(1)->get<Probe>(); });
  EXPECT_EQ(told, 1);
}

TEST(Tags, FindsOnlyActiveObjectsWithTheTag) {
  World w;
  Object* a = w.create("a");
  Object* b = w.create("b");
  Object* c = w.create("c");
  a->setTag("stick");
  b->setTag("stick");
  c->setTag("stick");
  b->setActive(false);
  w.step(0.016f);
  auto found = w.findWithTag("stick");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(found[1], c);
  EXPECT_TRUE(w.findWithTag("no such tag").empty());
  a->setTag("other");
  w.destroy(c);
  w.step(0.016f);
  EXPECT_TRUE(w.findWithTag("stick").empty());
  a->setTag("stick");
  EXPECT_EQ(w.findWithTag("stick").size(), 1u);
}

TEST(Destruction, DestroyingInsideAContactCallbackIsSafe) {
  World w;
  game_test::ground(w);
  Object* ball = game_test::box(w, "ball", {0, 2}, {0.5f, 0.5f});
  auto* probe = ball->add<Probe>();
  Ref<Object> other;
  probe->onHit = [&](Probe& p, const Collision& c) {
    EXPECT_FALSE(c.points.empty());
    other = c.object;
    p.world().destroy(&p.object());
    p.world().destroy(c.object.get());  // the ground too, in the same callback
  };
  Ref<Object> rb(ball);
  Ref<Probe> rp(probe);
  game_test::run(w, 120);
  EXPECT_TRUE(rp == nullptr);
  EXPECT_TRUE(rb == nullptr);
  EXPECT_TRUE(other == nullptr);
  EXPECT_EQ(w.physics().bodyCount(), 0u);
}

TEST(Time, FixedStepsFollowGameTimeAndAreCapped) {
  World w;
  auto* p = w.create("p")->add<Probe>();
  game_test::run(w, 60, 1.0f / 60);  // one second: 50 steps of 0.02
  EXPECT_NEAR(p->fixedUpdates, 50, 1);
  w.time().timeScale = 0.25f;
  w.time().fixedDeltaTime = 0.005f;
  int before = p->fixedUpdates;
  game_test::run(w, 60, 1.0f / 60);  // 0.25 s of game time in 0.005 s steps
  EXPECT_NEAR(p->fixedUpdates - before, 50, 1);
  w.time().timeScale = 1;
  w.time().fixedDeltaTime = 0.02f;
  before = p->fixedUpdates;
  w.step(2.0f);  // a hitch: capped, not 100 steps
  EXPECT_EQ(p->fixedUpdates - before, w.time().maxStepsPerFrame);
}

// However long the frames, none takes more than the cap's steps: below 25 frames a second the
// game (its clock and its physics alike) plays slower, so slow frames never snowball.
TEST(Time, ASlowMachinePlaysSlowerInsteadOfSteppingMore) {
  struct Case {
    float frame;
    int mostSteps;
    double gameSecondsPerFrame;
  } cases[] = {{1.0f / 60, 1, 1.0 / 60}, {1.0f / 30, 2, 1.0 / 30}, {0.04f, 2, 0.04},
               {0.05f, 2, 0.04},         {0.1f, 2, 0.04},          {1.0f, 2, 0.04}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    World w;
    auto* p = w.create("p")->add<Probe>();
    w.awakenPending();
    int most = 0;
    for (int i = 0; i < 60; ++i) {
      int before = p->fixedUpdates;
      w.step(c.frame);
      most = std::max(most, p->fixedUpdates - before);
    }
    EXPECT_EQ(most, c.mostSteps);
    EXPECT_NEAR(w.time().time, 60 * c.gameSecondsPerFrame, 1e-4);
    EXPECT_NEAR(p->fixedUpdates, w.time().time / 0.02, 1) << "the physics keeps to the clock";
  }
}

namespace {
// Where the physics stood at each step, against the frame's clock.
class StepClock : public BehaviourOf<StepClock> {
 public:
  double last = -1, latest = 0;
  bool contiguous = true, behindTheClock = true;
  void fixedUpdate() override {
    const Time& t = world().time();
    if (last >= 0)
      contiguous = contiguous && std::fabs(t.fixedTime - last - t.fixedDeltaTime) < 1e-6;
    behindTheClock = behindTheClock && t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6;
    last = t.fixedTime;
    latest = t.fixedTime + t.fixedDeltaTime;
  }
};
}  // namespace

// A step knows the game time it starts at: each starts where the last ended, none runs ahead
// of the frame's clock, and after a frame the physics trails the clock by less than a step.
TEST(Time, EachStepStartsWhereTheLastEndedAndTrailsTheClock) {
  struct Case {
    float frame, timeScale, step;
  } cases[] = {{1.0f / 60, 1, 0.02f},
               {1.0f / 30, 1, 0.02f},
               {1.0f / 144, 1, 0.02f},
               {1.0f / 60, 0.25f, 0.005f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    World w;
    w.time().timeScale = c.timeScale;
    w.time().fixedDeltaTime = c.step;
    auto* clock = w.create("clock")->add<StepClock>();
    w.awakenPending();
    double widest = 0;
    for (int i = 0; i < 90; ++i) {
      w.step(c.frame);
      if (clock->last >= 0) widest = std::max(widest, w.time().time - clock->latest);
    }
    EXPECT_TRUE(clock->contiguous);
    EXPECT_TRUE(clock->behindTheClock);
    EXPECT_LT(widest, c.step + 1e-6);
  }
}

namespace {
class PointerOnly : public BehaviourOf<PointerOnly> {
 public:
  int updates = 0;
  void update() override { ++updates; }
  unsigned hooks() const override { return BehaviourOf<PointerOnly>::hooks() | kPointerFrames; }
};
class StepOnly : public BehaviourOf<StepOnly> {
 public:
  int steps = 0, starts = 0;
  void start() override { ++starts; }
  void fixedUpdate() override { ++steps; }
};
STICKBOX_BEHAVIOUR(PointerOnly);
STICKBOX_BEHAVIOUR(StepOnly);
}  // namespace

TEST(Lifecycle, HooksRunWhereTheyHaveWork) {
  World w;
  auto* pointer = w.create("p")->add<PointerOnly>();
  auto* step = w.create("s")->add<StepOnly>();
  EXPECT_EQ(step->hooks(), Behaviour::kStep) << "a class without update() is not called for it";
  game_test::run(w, 3, 0.02f);
  EXPECT_EQ(pointer->updates, 0) << "no button changed";
  EXPECT_EQ(step->starts, 1);
  EXPECT_EQ(step->steps, 3);
  w.input().pointerEvent(Input::PointerAction::down, {1, 1});
  w.step(0.02f);
  w.step(0.02f);
  w.input().pointerEvent(Input::PointerAction::up, {1, 1});
  w.step(0.02f);
  EXPECT_EQ(pointer->updates, 2) << "the frames of the press and the release";
}

TEST(CopyNames, ACopyIsToldByItsTemplateName) {
  EXPECT_EQ(World::copyName("bure2"), "bure2(Clone)");
  EXPECT_TRUE(World::isCopyOf("bure2(Clone)", "bure2"));
  for (const char* other : {"bure2", "bure20(Clone)", "xbure2(Clone)", "bure2(Clone)(Clone)", ""})
    EXPECT_FALSE(World::isCopyOf(other, "bure2")) << other;
}
