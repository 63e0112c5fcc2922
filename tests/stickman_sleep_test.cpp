// A stickman standing still falls asleep, as any resting body does, and everything that
// reaches an awake one reaches a sleeping one the same way.
#include <box2d/box2d.h>

#include "host/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "tests/GameFixture.h"

namespace {

using game_test::GameWorld;

int awakeParts(host::Object* man) {
  int n = 0;
  for (size_t i = 0; i < stickman::kPartCount; ++i)
    if (auto* rb = stickman::part(man, stickman::Part(i))->get<host::Rigidbody>())
      n += rb->body() && rb->body()->IsAwake();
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

}  // namespace
