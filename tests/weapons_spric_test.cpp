// Syringes: the held one points its needle at the nearest torso, and each number does its own
// thing to the stickman it touches, once, always with the injection sound.

#include <cmath>

#include "host/core/Assets.h"
#include "host/render/SpriteRenderer.h"
#include "tests/support/GameItems.h"
#include "weapons/spric.h"

namespace {

using game_test::GameItems;
using host::Vec2;
using stickman::kTorso;

// How the stickman is before the injection.
enum class Before { standing, fallen, skin1, skin3, apart, poisoned };

struct InjectionRow {
  const char* name;
  int number;
  Before before;
  bool stays;     // still standing afterwards
  int skin;       // stickSkin afterwards
  bool whole;     // joint afterwards
  bool poisoned;  // deathing afterwards
  bool bleeds;
  bool cries;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const InjectionRow& row, std::ostream* os) { *os << row.name; }

// Brings the stickman into the wanted state mostly through its own methods, so that stance, skin
// and joints change as they do in play; for the poison just the flag is set, with no syringe
// involved.
void prepare(stick& s, Before before) {
  switch (before) {
    case Before::standing:
      break;
    case Before::fallen:
      s.stayOff();
      break;
    case Before::skin1:
      s.changeZombie1();
      break;
    case Before::skin3:
      s.changeZombie3();
      break;
    case Before::apart:
      s.deleteJoints();
      break;
    case Before::poisoned:
      s.deathing = true;
      break;
  }
}

class Injection : public GameItems, public ::testing::WithParamInterface<InjectionRow> {};

TEST_P(Injection, ByTheSyringesNumber) {
  const InjectionRow row = GetParam();
  stick& s = standing("Stick3(Clone)");
  prepare(s, row.before);
  // Read after prepare, which may itself change the skin; a row with skin -1 compares against
  // this.
  int skinBefore = s.stickSkin;
  host::Object* syringe = place("spric1", {8, 2}, /*held=*/true);
  // Overwriting the template's number lets one template serve for each row, including 0 and 7,
  // which have no effect.
  syringe->get<spric>()->spricNumber = row.number;

  syringe->get<spric>()->onCollisionEnter(contactWith(partOf(s, kTorso), {5.5f, -2.2f}));

  EXPECT_EQ(s.stay, row.stays);
  EXPECT_EQ(s.stickSkin, row.skin == -1 ? skinBefore : row.skin);
  EXPECT_EQ(s.joint, row.whole);
  EXPECT_EQ(s.deathing, row.poisoned);
  // In the table blood goes with an effect: the rows that bleed are just those where the needle
  // changes something. On a stickman already torn apart, number 5 changes nothing and draws none.
  EXPECT_EQ(living("blood(Clone)"), row.bleeds ? 1 : 0);
  EXPECT_EQ(cried(s), row.cries);
  auto* sound = syringe->get<host::AudioSource>();
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(sound->clip, g.world.assets().clip("inject"));
}

// skin -1: unchanged.
INSTANTIATE_TEST_SUITE_P(
    Syringes, Injection,
    ::testing::Values(
        InjectionRow{"fells_standing", 1, Before::standing, false, 0, true, false, true, true},
        InjectionRow{"fells_not_the_fallen", 1, Before::fallen, false, 0, true, false, false,
                     false},
        InjectionRow{"zombie1", 2, Before::standing, true, 1, true, false, true, false},
        InjectionRow{"zombie1_on_the_fallen", 2, Before::fallen, false, 1, true, false, true,
                     false},
        InjectionRow{"zombie1_already", 2, Before::skin1, true, 1, true, false, false, false},
        InjectionRow{"zombie2_over_zombie1", 3, Before::skin1, true, 2, true, false, true, false},
        InjectionRow{"zombie3", 4, Before::standing, true, 3, true, false, true, false},
        InjectionRow{"zombie3_already", 4, Before::skin3, true, 3, true, false, false, false},
        InjectionRow{"tears_standing", 5, Before::standing, false, 0, false, false, true, true},
        InjectionRow{"tears_the_fallen", 5, Before::fallen, false, 0, false, false, true, true},
        InjectionRow{"tears_once", 5, Before::apart, false, 0, false, false, false, false},
        InjectionRow{"poisons_standing", 6, Before::standing, true, 0, true, true, true, false},
        InjectionRow{"poisons_once", 6, Before::poisoned, true, 0, true, true, false, false},
        InjectionRow{"poisons_not_the_fallen", 6, Before::fallen, false, 0, true, false, false,
                     false},
        InjectionRow{"number_0", 0, Before::standing, true, 0, true, false, false, false},
        InjectionRow{"number_7", 7, Before::standing, true, 0, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameItems, EachSyringeTemplateCarriesItsNumber) {
  for (int n = 1; n <= 6; ++n) {
    host::Object* t = g.find("spric" + std::to_string(n));
    // Asserted, not expected: the lines below dereference the template, so a missing one must end
    // the test.
    ASSERT_NE(t, nullptr) << n;
    EXPECT_EQ(t->tag(), "spric");
    EXPECT_EQ(t->get<spric>()->spricNumber, n);
    EXPECT_NE(t->get<host::SpriteRenderer>()->sprite, nullptr) << n;
    EXPECT_NE(g.find("slot:spric" + std::to_string(n)), nullptr) << n;
    EXPECT_NE(g.find("list:spric" + std::to_string(n)), nullptr) << n;
  }
}

TEST_F(GameItems, LooseSyringeDoesNothingAndIsSilent) {
  stick& s = standing("Stick3(Clone)");
  // Number 5, when held, fells a standing stickman and tears it apart, so an injection that
  // slipped through would show in both joint and stay.
  host::Object* syringe = place("spric5", {8, 2}, /*held=*/false);
  syringe->get<spric>()->onCollisionEnter(contactWith(partOf(s, kTorso), {5.5f, -2.2f}));
  EXPECT_TRUE(s.joint);
  EXPECT_TRUE(s.stay);
  EXPECT_EQ(living("blood(Clone)"), 0);
  EXPECT_FALSE(syringe->get<host::AudioSource>()->isPlaying());
}

TEST_F(GameItems, HeldSyringeTurnsItsNeedleToTheNearestTorsoEachStep) {
  host::Object* syringe = place("spric2", {8, 2}, /*held=*/true);
  // Gravity would move the syringe between the aiming and the reading of its position below, and
  // the expected direction is computed from that position.
  syringe->get<host::Rigidbody>()->setGravityScale(0);
  host::Object* loose = place("spric3", {8, 4});
  loose->get<host::Rigidbody>()->setGravityScale(0);
  g.frames(1);
  Vec2 torso = partOf(standing("Stick3(Clone)"), kTorso)->position().xy();
  // The needle points along minus up, so the rotation is the aim angle plus 90: a torso straight
  // to the left (180) needs 270. Comparing directions avoids the wrap at 360.
  Vec2 needle = -syringe->up();
  Vec2 towards = (torso - syringe->position().xy()).normalized();
  EXPECT_NEAR(needle.x, towards.x, 0.01f);
  EXPECT_NEAR(needle.y, towards.y, 0.01f);
  EXPECT_NEAR(loose->rotation(), 0, 0.5f);
}

// Through the physics: a poison syringe pushed into a stickman's torso, then the slow death.
TEST_F(GameItems, PoisonedStickmanRunsDownToTwoHealthAndStands) {
  stick& s = standing("Stick3(Clone)");
  Vec2 torso = partOf(s, kTorso)->position().xy();
  // Starts 1.2 to the right of the torso and moves left at 4 units a second, so the injection
  // comes from a real contact, not from a direct call.
  host::Object* syringe = place("spric6", torso + Vec2{1.2f, 0}, /*held=*/true);
  syringe->get<host::Rigidbody>()->setGravityScale(0);
  syringe->get<host::Rigidbody>()->setVelocity({-4, 0});
  g.frames(20);
  EXPECT_TRUE(s.deathing);
  // Let go and removed before the wait: a needle still touching could poison the stickman again as
  // soon as deathing clears.
  syringe->get<stickPress>()->press = false;
  g.world.destroy(syringe);
  // The wait has to outlast the poison: deathing clears by itself once health is down to 2, short
  // of killing.
  g.seconds(4.6f);
  EXPECT_FALSE(s.deathing);
  EXPECT_EQ(s.health, 2);
  EXPECT_TRUE(s.stay);
}

}  // namespace
