// Details a player sees and hears: the magnet's and the lamp's buttons show an on/off switch,
// the saw whines while it spins, and a blood splash is heard.

#include <gtest/gtest.h>

#include <string>

#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "tests/support/ArenaFixture.h"

namespace {

using game_test::Arena;

TEST(PlayDetails, MagnetAndLampButtonsShowASwitchTheSawWhinesAndBloodSplashes) {
  Arena g;
  display& d = g.board();
  ASSERT_EQ(d.magnetOn.size(), 2u);
  EXPECT_EQ(d.magnetOn[0]->name, "icon_switch_off");
  EXPECT_EQ(d.magnetOn[1]->name, "icon_switch_on");
  host::Object* saw = g.spawnOnGround("cirkular1", 0, 0.6f);
  host::Object* splash = g.spawn("blood", {3, 0});
  g.frames(2);
  bool whines = false;
  for (host::AudioSource* s : saw->getInChildren<host::AudioSource>())
    whines |= s->clip && s->clip->name == "saw" && s->isPlaying() && s->loop;
  EXPECT_TRUE(whines);
  auto* splat = splash->get<host::AudioSource>();
  ASSERT_NE(splat, nullptr);
  EXPECT_TRUE(splat->isPlaying());
  EXPECT_EQ(splat->clip->name, "splat");
}

}  // namespace
