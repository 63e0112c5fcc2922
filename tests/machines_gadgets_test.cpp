// The trampoline, the conveyor roller, the turning star and the helmet.

#include "host/render/SpriteRenderer.h"
#include "machines/Rotate.h"
#include "machines/skakaonica.h"
#include "machines/traka.h"
#include "scene/Playfield.h"
#include "stickmen/stickPress.h"
#include "tests/support/machines_fixture.h"

namespace game_test {
namespace {

using namespace stickman;

TEST_F(MachinesWorld, TrampolineThrowsStickmanPartsAndFlashesForATenthOfASecond) {
  host::Object* o = spawn("skakaonica1", {-12, scene::kGroundTop + 0.25f});
  auto* tramp = o->get<skakaonica>();
  auto* picture = o->get<host::SpriteRenderer>();
  const auto& pictures = g.board().skakaonica;
  // Two different pictures are required first; with equal ones the checks for the flash would
  // prove nothing.
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_NE(pictures[0], pictures[1]);
  g.frames(1);
  EXPECT_EQ(picture->sprite, pictures[0]);

  host::Object* gun = spawn("puska1", {-20, 0});
  // The handler is called directly, so the result depends on what enters and not on how it falls.
  tramp->onTriggerEnter(*gun->get<host::Collider>());
  EXPECT_EQ(picture->sprite, pictures[0]) << "a loose prop does not bounce";
  EXPECT_FALSE(tramp->jump);

  stick& man = standing();
  host::Rigidbody* shin = part(&man.object(), kLowerLeg)->get<host::Rigidbody>();
  tramp->onTriggerEnter(collider(man, kLowerLeg));
  EXPECT_EQ(picture->sprite, pictures[1]);
  g.frames(2);
  EXPECT_GT(shin->velocity().y, 2) << "thrown up";
  g.frames(2);  // 0.067 s: a second bounce pushes again but keeps the count
  tramp->onTriggerEnter(collider(man, kHead));
  EXPECT_EQ(picture->sprite, pictures[1]);
  g.frames(2);  // 0.1 s
  EXPECT_EQ(picture->sprite, pictures[1]);
  // About 0.117 s after the first bounce but only 0.05 s after the second. Had the second
  // restarted the count, the flash would still be showing.
  g.frames(1);  // past 0.1 s since the first bounce
  EXPECT_EQ(picture->sprite, pictures[0]);
  EXPECT_FALSE(tramp->jump);
}

TEST_F(MachinesWorld, RollerSpinsClockwiseEveryStepAndCarriesWhatLiesOnItToTheRight) {
  host::Object* conveyor = spawn("traka1", {12, scene::kGroundTop + 0.5f});
  g.frames(20);
  host::Object* roller = conveyor->findChild("roller");
  auto* spin = roller->get<traka>();
  ASSERT_EQ(spin->rig.get(), roller->get<host::Rigidbody>());
  EXPECT_NEAR(spin->rig->angularVelocity(), traka::kSpin, 25);
  // Positive is anticlockwise, against the roller's own turn, so the speed has to be set anew and
  // not just kept.
  spin->rig->setAngularVelocity(300);  // blocked or turned back
  // Two frames are sure to hold at least one physics step; a single one may hold none.
  g.frames(2);
  EXPECT_NEAR(spin->rig->angularVelocity(), traka::kSpin, 25);

  // Just above the roller's middle. The top of a roller turning clockwise moves towards +x and
  // takes the load with it.
  host::Vec2 top = roller->position().xy() + host::Vec2{0, 0.45f};
  host::Object* load = spawn("puska3", top);
  float startX = load->position().x;
  g.seconds(0.5f);
  EXPECT_GT(load->position().x, startX + 0.3f) << "carried to +x";
}

TEST_F(MachinesWorld, StarTurnsAboutItsUprightAxisAtAHundredDegreesASecond) {
  host::Object* pole = spawn("rotate1", {12, scene::kGroundTop + 0.5f});
  host::Object* star = pole->findChild("star");
  ASSERT_NE(star->get<Rotate>(), nullptr);
  g.frames(1);
  host::Vec3 start = star->localEuler();
  g.seconds(1);
  host::Vec3 turned = star->localEuler();
  // The turn is measured from the first reading, so the star's starting angle does not matter. The
  // other two angles must not change at all.
  EXPECT_NEAR(turned.y - start.y, 100, 1);
  EXPECT_EQ(turned.x, start.x);
  EXPECT_EQ(turned.z, start.z);
}

class Helmet : public MachinesWorld {
 protected:
  // Picks the helmet up where it lies and carries it onto the starter's head.
  void carryOnto(host::Object* helmet, host::Object* head) {
    host::Vec2 grip = helmet->position().xy();
    g.pointerTo(grip);
    g.frames(1);
    g.press(grip);
    g.dragTo(head->position().xy(), 30);
    // The helmet is still held during these frames, because it goes on only while dragged; letting
    // go at once could end the drag before it touches the head.
    g.frames(10);
    g.release();
  }
};

// Three helmets try the three cases: one carried onto a bare head, one carried onto a head that
// already has one, and one that falls on a bare head by itself.
TEST_F(Helmet, GoesOnOnceAndOnlyWhileDragged) {
  host::Object* man = g.find("Stick(Clone)");
  host::Object* head = part(man, kHead);
  // The Ref turns null when the helmet is used up, which is how the test tells a worn helmet from
  // a refused one.
  host::Ref<host::Object> first(spawn("skafander", head->position().xy() + host::Vec2{0, 2.5f}));
  g.frames(1);
  carryOnto(first.get(), head);
  EXPECT_TRUE(first == nullptr);
  EXPECT_TRUE(g.stickOf(man).skafander);
  EXPECT_TRUE(helmetPicture(man)->activeSelf());
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);

  host::Ref<host::Object> second(spawn("skafander", head->position().xy() + host::Vec2{0, 2.5f}));
  g.frames(1);
  carryOnto(second.get(), head);
  EXPECT_TRUE(second != nullptr) << "one helmet a head";

  host::Object* other = g.find("Stick2(Clone)");
  host::Ref<host::Object> dropped(
      spawn("skafander", part(other, kHead)->position().xy() + host::Vec2{0, 1.2f}));
  // Falling freely takes about half a second for 1.2 units, so one second is ample for the helmet
  // to reach the head.
  g.seconds(1);  // falls on the head by itself
  EXPECT_TRUE(dropped != nullptr);
  EXPECT_FALSE(g.stickOf(other).skafander);
  EXPECT_FALSE(helmetPicture(other)->activeSelf());
}

}  // namespace
}  // namespace game_test
