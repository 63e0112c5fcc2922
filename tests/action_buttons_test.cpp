// The global action buttons in the whole game: a press on an item shows its one button, and the
// button sets off that item: bombs, the firearm in a stickman's hand, the magnet, the lamp, the
// car, the tank and the mortar.

#include <gtest/gtest.h>

#include "host/audio/AudioSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "machines/Lamp.h"
#include "machines/auto_.h"
#include "machines/magnet.h"
#include "tests/support/ArenaFixture.h"
#include "weapons/metak1.h"
#include "weapons/minobacac.h"

namespace {

using game_test::Arena;
constexpr float kFar = Arena::kFar;

// Far to the right of the stickmen at the start, with the camera there.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override { g.lookAt(kFar); }
  // dx counts from kFar, so -4 means four units to its left.
  host::Object* onGround(const char* name, float dx, float halfHeight) {
    return g.spawnOnGround(name, kFar + dx, halfHeight);
  }
  void tap(host::Object* o) {
    g.hold(o);
    g.release();
  }
  // The button must have an Image. The pointer is compared with the board's own sprites, so a
  // look-alike picture would not pass.
  const host::Sprite* picture(host::Object* button) { return button->get<host::Image>()->sprite; }

  Arena g;
};

struct SelectRow {
  const char* item;
  float halfHeight;
  const char* button;  // none for an item without one
};
// GoogleTest prints parameters through this, so a failing row is reported by its item name.
std::ostream& operator<<(std::ostream& os, const SelectRow& r) { return os << r.item; }

class Selection : public Buttons, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(Selection, APressShowsExactlyTheButtonOfTheItemGrabbedLast) {
  const SelectRow& row = GetParam();
  // The bomb is pressed first so that a button is already up: the next press has to replace it, or
  // clear it when the item has none.
  host::Object* bomb = onGround("bomb2", -4, 0.4f);
  tap(bomb);
  ASSERT_EQ(g.shownButtons(), std::vector<std::string>{"detonate2Button"});
  host::Object* item = onGround(row.item, 2, row.halfHeight);
  // Lets the new item settle on the ground before it is grabbed.
  g.frames(20);
  tap(item);
  std::vector<std::string> expected;
  if (row.button) expected.push_back(row.button);
  EXPECT_EQ(g.shownButtons(), expected);
  // Another bomb2 would compete for the same target, so that row is left out. For the rest, the
  // press changes the button but must leave the first bomb as the detonation target.
  if (std::string(row.item) != "bomb2") {
    EXPECT_EQ(g.board().globalDetonate2.get(), bomb) << "other targets are kept";
  }
}

// The item names double as test names, which works because they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Items, Selection,
                         ::testing::Values(SelectRow{"bomb1", 0.3f, "detonateButton"},
                                           SelectRow{"bomb2", 0.4f, "detonate2Button"},
                                           SelectRow{"tank1", 1.0f, "tenkButton"},
                                           SelectRow{"minobacac1", 0.65f, "minobacacButton"},
                                           SelectRow{"magnet1", 0.5f, "magnetButton"},
                                           SelectRow{"lampa1", 0.7f, "lampButton"},
                                           SelectRow{"car1", 0.6f, "autoButton"},
                                           SelectRow{"puska1", 0.2f, nullptr},
                                           SelectRow{"bure2", 0.5f, nullptr}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(Buttons, SmallBombBlowsUpToSevenUnitsBigBombToEleven) {
  struct Row {
    const char* bomb;
    const char* button;
    float reach;
  };
  // The stickmen stand one unit either side of the limit: at 6 and 8 for a reach of 7, at 10 and
  // 12 for a reach of 11.
  for (const Row& r : {Row{"bomb1", "detonateButton", 7}, Row{"bomb2", "detonate2Button", 11}}) {
    SCOPED_TRACE(r.bomb);
    // Held by Ref, not by a plain pointer, so the test can ask after the blast whether the object
    // still exists.
    host::Ref<host::Object> bomb(onGround(r.bomb, 0, 0.4f));
    host::Ref<host::Object> inside(g.stickman(0, kFar - (r.reach - 1)));
    host::Ref<host::Object> outside(g.stickman(1, kFar + r.reach + 1));
    g.frames(10);
    // Splashes are compared with this count, so ones left from the earlier round cannot satisfy
    // the check.
    int before = g.splashes();
    tap(bomb.get());
    g.clickControl(r.button);
    EXPECT_FALSE(bomb) << "the bomb is gone";
    EXPECT_TRUE(g.shownButtons().empty());
    EXPECT_FALSE(g.stickOf(inside.get()).stay);
    EXPECT_TRUE(g.stickOf(outside.get()).stay);
    EXPECT_GE(g.splashes() - before, 1);
    EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f);
    // Out of the way of the next bomb: the torn one goes by himself.
    g.world.destroy(inside.get());
    g.world.destroy(outside.get());
    g.seconds(3);
  }
}

TEST_F(Buttons, GunButtonFiresTheHeldFirearmOncePerPressWhileItsStickmanStands) {
  stick& man = g.standing(0, kFar);
  // Sets by hand the flag and the piece that stickPress::handOverFirearm would set, so no gun has
  // to be dragged in.
  man.puskaActive = true;
  host::Object* piece = stickman::firearmPiece(&man.object(), 2);
  piece->setActive(true);
  g.frames(10);
  tap(stickman::part(&man.object(), stickman::kTorso));
  ASSERT_EQ(g.shownButtons(), std::vector<std::string>{"gunButton"});
  // The button's target is the firearm piece, not the torso that was pressed.
  EXPECT_EQ(g.board().globalGunGo.get(), piece);
  for (int shot = 1; shot <= 2; ++shot) {
    g.clickControl("gunButton");
    // Counts 1 and then 2: a click adds exactly one bullet, and the first is still flying at the
    // second click. The flash is only checked for at least one, so it may or may not outlast the
    // next shot.
    EXPECT_EQ(g.count("metak(Clone)"), shot);
    EXPECT_GE(g.count("muzzleFlash(Clone)"), 1);
  }
  host::Object* bullet = g.find("metak(Clone)");
  EXPECT_EQ(bullet->get<metak1>()->father.get(), piece);
  EXPECT_EQ(g.shownButtons(), std::vector<std::string>{"gunButton"}) << "it stays for more";
  man.stayOff();
  // The two earlier bullets have to be gone by now, or the count of 0 below would say nothing
  // about the new click.
  g.seconds(2);
  g.clickControl("gunButton");
  EXPECT_EQ(g.count("metak(Clone)"), 0) << "a fallen stickman fires no more";
  tap(stickman::part(&man.object(), stickman::kTorso));
  EXPECT_TRUE(g.shownButtons().empty()) << "a limp stickman shows no button";
}

TEST_F(Buttons, MagnetAndLampButtonsToggleWithTheirPictures) {
  display& d = g.board();
  host::Object* m = onGround("magnet1", -3, 0.5f);
  host::Object* lamp = onGround("lampa1", 3, 0.7f);
  // Switched on before the press, so the first check proves that the button takes its picture from
  // the magnet's state and not from a default.
  m->get<magnet>()->magnetOn = true;
  g.frames(20);
  tap(m);
  EXPECT_EQ(picture(d.magnetButton.get()), d.magnetOn[1]) << "a magnet that is on shows so";
  g.clickControl("magnetButton");
  EXPECT_FALSE(m->get<magnet>()->magnetOn);
  EXPECT_EQ(picture(d.magnetButton.get()), d.magnetOn[0]);
  g.clickControl("magnetButton");
  EXPECT_TRUE(m->get<magnet>()->magnetOn);
  EXPECT_EQ(picture(d.magnetButton.get()), d.magnetOn[1]);

  tap(lamp);
  // The lamp button shares the magnet's pair of pictures, 0 for off and 1 for on. The magnet is
  // still on here, so its state must not leak into the lamp's button.
  EXPECT_EQ(picture(d.lampButton.get()), d.magnetOn[0]) << "a dark lamp shows so";
  host::Object* light = lamp->child(Lamp::kLight);
  // Starting dark, three clicks give on, off, on. After each one the flag, the button, the lamp's
  // own picture and its light must agree.
  for (bool on : {true, false, true}) {
    g.clickControl("lampButton");
    EXPECT_EQ(lamp->get<Lamp>()->lampOn, on);
    EXPECT_EQ(picture(d.lampButton.get()), d.magnetOn[on ? 1 : 0]);
    EXPECT_EQ(lamp->get<host::SpriteRenderer>()->sprite, d.lampa[on ? 1 : 0]);
    EXPECT_EQ(light->activeSelf(), on);
  }
  EXPECT_EQ(g.shownButtons(), std::vector<std::string>{"lampButton"});
}

TEST_F(Buttons, CarButtonDrivesTheCarLeftForTwoSecondsOnce) {
  host::Object* car = onGround("car1", 3, 0.6f);
  g.frames(30);
  tap(car);
  float x = car->position().x;
  g.clickControl("autoButton");
  auto& drive = *car->get<auto_>();
  EXPECT_TRUE(drive.go);
  EXPECT_TRUE(g.shownButtons().empty());
  // One click uses the target up, so the car has to be pressed again before it can be driven
  // again.
  EXPECT_EQ(g.board().globalautoGo.get(), nullptr);
  // 1.8 s is just short of the two seconds and the further 0.3 s makes 2.1, so the end of the
  // drive is caught between the two checks.
  g.seconds(1.8f);
  EXPECT_TRUE(drive.go);
  EXPECT_LT(car->get<host::Rigidbody>()->velocity().x, -3);
  g.seconds(0.3f);
  EXPECT_FALSE(drive.go);
  EXPECT_FLOAT_EQ(drive.timer, 0);
  // Time to roll out: the drive has ended, but the car still has speed to lose.
  g.seconds(3);
  EXPECT_LT(car->position().x, x - 5) << "it drove left";
  EXPECT_NEAR(car->get<host::Rigidbody>()->velocity().x, 0, 0.5f) << "and came to a stop";
}

// Without gravity the pull alone moves things: each body in range gains the same speed towards
// the magnet, whatever its distance.
TEST_F(Buttons, MagnetPullsEveryBodyWithinElevenExceptBlood) {
  g.world.physics().setGravity({0, 0});
  host::Vec2 at{kFar, 2};
  host::Object* m = g.spawn("magnet1", at);
  // So heavy that the magnet stays put, which keeps the distances to the bodies as they were set.
  m->get<host::Rigidbody>()->setMass(1e6f);
  // The three bombs lie 3, 10.6 and 11.6 away: close, just inside and just outside the limit of
  // 11.
  host::Object* near = g.spawn("bomb1", at + host::Vec2{3, 0});
  host::Object* edge = g.spawn("bomb1", at + host::Vec2{-10.6f, 0});
  host::Object* beyond = g.spawn("bomb1", at + host::Vec2{0, 11.6f});
  // Placed 3 below the magnet, as close as the near bomb and with a body of its own, so distance
  // cannot be what keeps it still.
  host::Object* splash = g.world.create("blood(Clone)");
  splash->setLocalPosition({at.x, at.y - 3, 0});
  splash->add<host::Rigidbody>();
  splash->add<host::Collider>();
  g.frames(2);
  m->get<magnet>()->magnetOn = true;
  g.seconds(0.1f);
  float speed = near->get<host::Rigidbody>()->velocity().x;
  EXPECT_LT(speed, -0.5f);
  // This bomb is on the left and is pulled right, so its speed is the near one's with the sign
  // turned.
  EXPECT_NEAR(edge->get<host::Rigidbody>()->velocity().x, -speed, 0.01f);
  EXPECT_NEAR(beyond->get<host::Rigidbody>()->velocity().magnitude(), 0, 1e-4f);
  EXPECT_NEAR(splash->get<host::Rigidbody>()->velocity().magnitude(), 0, 1e-4f);
  EXPECT_NEAR(m->get<host::Rigidbody>()->velocity().magnitude(), 0, 1e-3f);
}

}  // namespace
