// A stickman standing still falls asleep, as any resting body does, and everything that
// reaches an awake one reaches a sleeping one the same way: each case is played on a stickman
// left to fall asleep and on one kept awake, and must end alike.
#include <box2d/box2d.h>

#include <functional>

#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ParamName.h"

namespace {

using game_test::GameWorld;

// Collects the live Box2D bodies in part order, passing over parts without a Rigidbody. Settings
// made through these pointers act on the running simulation.
std::vector<b2Body*> bodiesOf(host::Object* man) {
  std::vector<b2Body*> out;
  for (size_t i = 0; i < stickman::kPartCount; ++i)
    if (auto* rb = stickman::part(man, stickman::Part(i))->get<host::Rigidbody>())
      out.push_back(rb->body());
  return out;
}

// Zero means the whole stickman sleeps. Box2D puts jointed bodies to sleep together, so one part
// that keeps moving holds the others awake.
int awakeParts(host::Object* man) {
  int n = 0;
  for (b2Body* b : bodiesOf(man)) n += b && b->IsAwake();
  return n;
}

TEST(StickmanSleep, StandingStillItFallsAsleep) {
  GameWorld g;
  g.seconds(6);
  for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) {
    host::Object* man = g.find(name);
    ASSERT_NE(man, nullptr) << name;
    EXPECT_EQ(awakeParts(man), 0) << name << " is still awake";
    EXPECT_TRUE(g.stickOf(man).stay) << name;
  }
}

// What is left of the stickman "Stick3(Clone)" after something reached it.
struct Outcome {
  int health;
  bool stay;
  float torsoY;
  // Only good for a null test: play() has destroyed its world by the time the outcome is read.
  host::Object* held;
};

struct Reach {
  const char* name;
  std::function<void(GameWorld&, host::Object* man)> act;
  std::function<bool(const Outcome&)> happened;  ///< the act did what it does
};

// Plays one act in a world of its own. Both runs use the default seed and wait equally long, so
// whether sleep is allowed is the only difference before the act.
Outcome play(const Reach& r, bool keepAwake) {
  GameWorld g;
  g.frames(1);
  host::Object* man = g.find("Stick3(Clone)");
  // Has to come before the six seconds of rest, or the stickman would doze off in both runs.
  if (keepAwake)
    for (b2Body* b : bodiesOf(man)) b->SetSleepingAllowed(false);
  g.seconds(6);
  // Guards the premise: without it a stickman that failed to fall asleep would make the comparison
  // pass while testing nothing.
  EXPECT_EQ(awakeParts(man) == 0, !keepAwake) << r.name;
  r.act(g, man);
  return {g.stickOf(man).health, g.stickOf(man).stay,
          stickman::part(man, stickman::kTorso)->position().y, g.board().pressedInst.get()};
}

class SleepingStickman : public ::testing::TestWithParam<Reach> {};

TEST_P(SleepingStickman, IsReachedAsAnAwakeOne) {
  Outcome asleep = play(GetParam(), false), awake = play(GetParam(), true);
  // Asked of the sleeping run only; the comparisons below tie the awake run to it.
  EXPECT_TRUE(GetParam().happened(asleep));
  EXPECT_EQ(asleep.health, awake.health);
  EXPECT_EQ(asleep.stay, awake.stay);
  // Bodies that slept and bodies that kept moving do not settle on identical positions, hence the
  // margin.
  EXPECT_NEAR(asleep.torsoY, awake.torsoY, 0.3f);
  EXPECT_EQ(asleep.held == nullptr, awake.held == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reaches, SleepingStickman,
    ::testing::Values(
        Reach{"shot",
              [](GameWorld& g, host::Object*) {
                // A fresh stickman has 10 health, so the 2 expected below means the two shots took
                // 8 between them.
                host::Object* gun = g.world.instantiate(g.find("puska1"), {8, -1, 0}, 0);
                gun->setActive(true);
                g.frames(1);
                g.press(gun->position().xy());
                g.seconds(1.2f);  // two shots
                g.release();
                g.seconds(1);
              },
              [](const Outcome& o) { return o.health == 2 && o.stay; }},
        Reach{"grabbed_and_lifted",
              [](GameWorld& g, host::Object* man) {
                host::Vec2 grip = stickman::part(man, stickman::kTorso)->position().xy();
                g.press(grip);
                // Rises 3 units in 30 frames, 0.1 a frame. The finger is not released, so the
                // outcome still shows something held.
                g.dragTo(grip + host::Vec2{0, 3}, 30);
              },
              [](const Outcome& o) { return o.held && o.torsoY > 0; }},
        Reach{"knocked_over_by_a_falling_stickman",
              [](GameWorld& g, host::Object* man) {
                host::Vec2 head = stickman::part(man, stickman::kHead)->position().xy();
                // Dropped from 3 above the head, tilted and a little to the left. Its predicate
                // accepts anything, so this case rests on the two runs ending alike.
                host::Object* falling =
                    g.world.instantiate(g.find("Stick"), {head.x - 0.4f, head.y + 3, 0}, 80);
                falling->setActive(true);
                g.seconds(3);
              },
              [](const Outcome&) { return true; }},
        Reach{"killed",
              [](GameWorld& g, host::Object* man) {
                // More than full health, so one call kills.
                g.stickOf(man).minusHealth(20);
                g.seconds(2);
              },
              [](const Outcome& o) { return !o.stay && o.torsoY < -2.5f; }}),
    [](const ::testing::TestParamInfo<Reach>& i) { return game_test::fromText(i.param.name); });

}  // namespace
