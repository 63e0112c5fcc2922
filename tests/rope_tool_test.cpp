/*
 * Exercises tying, cutting and upkeep of ropes through RopeTool, with real physics underneath.
 * Taps change the state held in display: the pending choice and two parallel lists, where the same
 * index in ropeList and ropeList2 names the first and second end of one rope. The joint and the
 * drawn line sit on the first end. Since upkeep runs after each world step, the tests advance a
 * frame before checking what a moved or destroyed end leaves behind.
 */
#include <gtest/gtest.h>

#include "host/render/Camera.h"
#include "host/physics/DistanceJoint.h"
#include "host/render/LineRenderer.h"
#include "tests/support/HostFixture.h"
#include "director/RopeTool.h"
#include "director/display.h"

using namespace host;
using game_test::box;

namespace {
// A small world with a camera, a ground and a row of boxes two units apart, so things[2] starts at
// x = 4. The pointers in things are raw: one whose object has been destroyed must not be used
// again.
struct RopeRig {
  World w;
  display* d;
  std::vector<Object*> things;
  explicit RopeRig(int count) {
    Object* camObj = w.create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->add<Camera>();
    d = camObj->add<display>();
    game_test::ground(w, -5);
    for (int i = 0; i < count; ++i)
      things.push_back(box(w, "thing", {float(i) * 2, 0}, {0.5f, 0.5f}));
    w.awakenPending();
    // Mode 1 makes a tap tie and mode 2 makes it cut; tests switch by writing the field.
    d->ropeMode = 1;
  }
  // Needs no choice pending, or the first tap would complete that older rope instead of starting
  // this one.
  void tie(Object* a, Object* b) {
    RopeTool::tap(*d, a);
    RopeTool::tap(*d, b);
  }
  // Upkeep comes after the step so that lines are redrawn from the positions physics has just
  // produced.
  void frame() {
    w.step(1.0f / 60);
    RopeTool::upkeep(*d);
  }
};
}  // namespace

TEST(RopeTool, TiesTwoObjectsAndDrawsTheLine) {
  RopeRig r(2);
  RopeTool::tap(*r.d, r.things[0]);
  RopeTool::tap(*r.d, r.things[0]);  // the same object again keeps the choice
  EXPECT_EQ(r.d->preesedInstRope1.get(), r.things[0]);
  RopeTool::tap(*r.d, r.things[1]);
  ASSERT_EQ(r.d->ropeList.size(), 1u);
  EXPECT_EQ(r.d->ropeList[0].get(), r.things[0]);
  EXPECT_EQ(r.d->ropeList2[0].get(), r.things[1]);
  EXPECT_TRUE(r.d->preesedInstRope1 == nullptr);
  auto* joint = r.things[0]->get<DistanceJoint>();
  ASSERT_TRUE(joint && joint->isJoined());
  EXPECT_TRUE(joint->enableCollision && joint->maxDistanceOnly);
  EXPECT_NEAR(joint->distance, 2, 1e-3) << "the length is the distance when tied";
  auto* line = r.things[0]->get<LineRenderer>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->sortingLayer, "ui");
  EXPECT_EQ(line->sortingOrder, 50);
  EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
  // At (2, 3) the box is about 3.6 from the other end, beyond the rope's length of 2, so the step
  // may pull it back. The line is therefore compared with the box's position after the frame, not
  // with 3.
  r.things[1]->setPosition(Vec2{2, 3});
  r.frame();
  EXPECT_NEAR(line->points[1].y, r.things[1]->position().y, 1e-4) << "upkeep redraws the line";
}

TEST(RopeTool, FirstEndOfARopeTiesNoSecondAndChoiceSurvivesModeSwitch) {
  RopeRig r(3);
  r.tie(r.things[0], r.things[1]);
  r.tie(r.things[0], r.things[2]);
  EXPECT_EQ(r.d->ropeList.size(), 1u) << "an object carries one line at most";
  // The refused pair is used up by its second tap. Had the first tap merely been ignored,
  // things[2] would now be waiting as a choice.
  EXPECT_TRUE(r.d->preesedInstRope1 == nullptr);
  RopeTool::tap(*r.d, r.things[2]);
  r.d->ropeMode = 2;
  r.d->ropeMode = 1;
  // things[1] already ends the first rope, which does not stop it from ending another.
  RopeTool::tap(*r.d, r.things[1]);
  EXPECT_EQ(r.d->ropeList.size(), 2u);
  EXPECT_EQ(r.d->ropeList[1].get(), r.things[2]);
}

TEST(RopeTool, CutOnTheSharedEndRemovesAllItsRopesAtOnce) {
  RopeRig r(4);
  Object* b = r.things[3];
  for (int i = 0; i < 3; ++i) r.tie(r.things[i], b);
  ASSERT_EQ(r.d->ropeList.size(), 3u);
  r.d->ropeMode = 2;
  RopeTool::tap(*r.d, r.things[3]);
  // The lists empty on the tap itself, while the components are looked for after a frame.
  EXPECT_TRUE(r.d->ropeList.empty());
  EXPECT_TRUE(r.d->ropeList2.empty());
  r.frame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.things[i]->get<DistanceJoint>(), nullptr);
    EXPECT_EQ(r.things[i]->get<LineRenderer>(), nullptr);
  }
  RopeTool::tap(*r.d, r.things[0]);  // an object without ropes: nothing happens
  EXPECT_TRUE(r.d->ropeList.empty());
}

TEST(RopeTool, CutOnASecondEndThatLeadsAnotherRopeFreesBothRopes) {
  // a -> b and b -> c: a tap on b cuts both, and a is really let go.
  RopeRig r(3);
  // things[1] now stands in ropeList2[0] and in ropeList[1], so the cut has to search both lists.
  r.tie(r.things[0], r.things[1]);
  r.tie(r.things[1], r.things[2]);
  r.d->ropeMode = 2;
  RopeTool::tap(*r.d, r.things[1]);
  r.frame();
  EXPECT_TRUE(r.d->ropeList.empty());
  EXPECT_EQ(r.things[0]->get<DistanceJoint>(), nullptr);
  EXPECT_EQ(r.things[0]->get<LineRenderer>(), nullptr);
  EXPECT_EQ(r.w.physics().jointCount(), 0u);
}

TEST(RopeTool, DestroyedEndsDropTheRopeWithinAFrame) {
  // a -> b and b -> c, so b is the second end of one rope and leads another.
  {
    RopeRig r(3);
    r.tie(r.things[0], r.things[1]);
    r.tie(r.things[1], r.things[2]);
    Ref<Object> a(r.things[0]);
    r.w.destroy(r.things[1]);
    r.frame();
    r.frame();
    EXPECT_TRUE(r.d->ropeList.empty()) << "both ropes lost an end";
    EXPECT_EQ(a->get<LineRenderer>(), nullptr);
    EXPECT_NE(a->get<DistanceJoint>(), nullptr) << "a surviving first end keeps its joint";

    // Tied again and then cut: the live rope goes, not the idle joint left from before.
    r.tie(r.things[0], r.things[2]);
    r.frame();
    r.d->ropeMode = 2;
    RopeTool::tap(*r.d, r.things[2]);
    r.frame();
    // The first end may carry an idle joint beside the new one, and a plain get could return
    // either, so every joint is checked. The count of zero below shows that an idle component
    // holds nothing in the physics world.
    for (auto* joint : a->getAll<DistanceJoint>())
      EXPECT_NE(joint->connectedObject(), r.things[2]) << "the cut rope still holds";
    EXPECT_EQ(r.w.physics().jointCount(), 0u);
  }
  {
    RopeRig r(3);
    r.tie(r.things[0], r.things[1]);
    r.tie(r.things[1], r.things[2]);
    r.w.destroy(r.things[0]);
    r.frame();
    r.frame();
    // Only the entry led by the destroyed object goes, and the remaining rope moves down to index
    // 0.
    ASSERT_EQ(r.d->ropeList.size(), 1u);
    EXPECT_EQ(r.d->ropeList[0].get(), r.things[1]);
    EXPECT_NE(r.things[1]->get<LineRenderer>(), nullptr) << "b keeps the line of its own rope";
  }
}

TEST(RopeTool, RopeNeverPushesItsEndsApart) {
  RopeRig r(2);
  r.w.physics().setGravity({0, 0});
  r.tie(r.things[0], r.things[1]);
  r.things[1]->setPosition(Vec2{0.8f, 0});  // well inside the rope's length
  for (int i = 0; i < 30; ++i) r.frame();
  EXPECT_NEAR(r.things[1]->position().x, 0.8f, 0.01f);
  // Unhindered, 20 units a second for 30 frames would carry the box 10 units. The distance between
  // the ends is measured because the first may be dragged along; 0.05 is slack for the solver.
  r.things[1]->get<Rigidbody>()->setVelocity({20, 0});
  for (int i = 0; i < 30; ++i) r.frame();
  float dist = Vec2::distance(r.things[0]->position().xy(), r.things[1]->position().xy());
  EXPECT_LT(dist, 2.05f) << "but stops them parting beyond it";
}
