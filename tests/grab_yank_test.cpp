// A held stickman under a hard pull: a finger that jumps across the screen in one frame must
// not stretch it apart, and what tears a stickman still tears it while it is held.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

class Yank : public ::testing::Test {
 protected:
  void SetUp() override {
    g.frames(30);
    man = host::Ref<host::Object>(g.find("Stick(Clone)"));
  }
  host::Object* part(stickman::Part p) { return stickman::part(man.get(), p); }
  void hold(host::Object* what) {
    grip = what->position().xy();
    g.pointerTo(grip);
    g.frames(1);
    g.press(grip);
    held = g.board().mouseHinge->get<host::HingeJoint>()->connectedObject();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->parent(), man.get());
  }
  // The largest gap between the two ends of any of the stickman's joints.
  float widestJoint() {
    float widest = 0;
    for (size_t i = 0; i < man->childCount(); ++i) {
      auto* hinge = man->child(i)->get<host::HingeJoint>();
      if (!hinge || !hinge->b2()) continue;
      b2Vec2 a = hinge->b2()->GetAnchorA(), b = hinge->b2()->GetAnchorB();
      widest = std::max(widest, (a - b).Length());
    }
    return widest;
  }

  GameWorld g;
  host::Ref<host::Object> man;
  host::Vec2 grip;
  host::Object* held =
      nullptr;  ///< the part the finger took (a limb may lie over the one aimed at)
};

struct HeldPart {
  const char* name;
  stickman::Part part;
};
std::ostream& operator<<(std::ostream& os, const HeldPart& h) { return os << h.name; }

class YankBy : public Yank, public ::testing::WithParamInterface<HeldPart> {};

TEST_P(YankBy, AFingerJumpingAcrossTheScreenDoesNotPullTheJointsApart) {
  hold(part(GetParam().part));
  g.dragTo(grip + host::Vec2{0, 1.5f}, 20);  // lifted clear of the floor
  g.frames(20);
  host::Vec2 from = g.camera().screenToWorld(g.world.input().mousePosition());
  g.pointerTo(from + host::Vec2{3.5f, 0});  // one frame: 3.5 units to the right
  float widest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    g.frames(1);
    widest = std::max(widest, widestJoint());
  }
  EXPECT_LT(widest, 0.1f) << "a joint came apart by " << widest;
  EXPECT_TRUE(g.stickOf(man.get()).joint) << "the pull alone tore it";
  EXPECT_NEAR(held->position().x, from.x + 3.5f, 0.3f) << "it followed the finger";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, YankBy,
    ::testing::Values(HeldPart{"torso", stickman::kTorso}, HeldPart{"head", stickman::kHead},
                      HeldPart{"hand", stickman::kLowerArm}, HeldPart{"foot", stickman::kLowerLeg}),
    [](const ::testing::TestParamInfo<HeldPart>& info) { return std::string(info.param.name); });

// What the blasts do: a push of 10000 away from a point, for one step, on every body near it.
// Held or not, it throws him, and no joint tears.
TEST_F(Yank, AHeldStickmanInABlastIsThrownWhole) {
  hold(part(stickman::kTorso));
  g.dragTo(grip + host::Vec2{0, 1.5f}, 20);
  g.frames(20);
  host::Vec2 centre = part(stickman::kPelvis)->position().xy() + host::Vec2{-0.6f, -0.3f};
  for (size_t i = 0; i < man->childCount(); ++i)
    if (auto* body = man->child(i)->get<host::Rigidbody>()) {
      host::Vec2 away = (body->position() - centre).normalized();
      body->addForce(away * 10000);
    }
  host::Vec2 before = part(stickman::kTorso)->position().xy();
  g.frames(3);
  EXPECT_TRUE(g.stickOf(man.get()).joint) << "held, he stays whole in the blast";
  EXPECT_GT((part(stickman::kTorso)->position().xy() - before).magnitude(), 0.2f) << "thrown";
}

}  // namespace
