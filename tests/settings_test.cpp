/*
 * Checks the player's settings from the panel's buttons to the file and on to their effect in the
 * game. The first test clicks through the panel, saves, and loads the file into a second world.
 * The next one loads faulty files and expects the defaults to survive. The last two set
 * GameSettings directly and look at what follows: how many blood drops are drawn, and whether a
 * blast makes the phone vibrate.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/save/PlayerSettingsFile.h"
#include "director/GameSettings.h"
#include "host/audio/AudioBackend.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Text.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"
#include "weapons/Blast.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameWorld;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.frames(2);
    // The process id keeps test processes that run side by side from sharing one file.
    file = fs::temp_directory_path() / ("stickbox_settings_" + std::to_string(getpid()) + ".json");
    fs::remove(file);
  }
  void TearDown() override { fs::remove(file); }
  GameSettings& settings(GameWorld& w) { return *GameSettings::find(w.world); }
  std::string label(const char* button) {
    return g.find(button)->findChild("label")->get<host::Text>()->text;
  }
  GameWorld g;
  fs::path file;
};

TEST_F(SettingsTest, ThePanelChangesEachSettingAndTheyComeBackFromTheFile) {
  g.clickControl("settings");
  ASSERT_TRUE(g.find("settingsPanel")->activeSelf());
  for (int i = 0; i < 3; ++i) g.clickControl("settingsVolumeDown");
  g.clickControl("settingsMute");
  // Each click moves to the next choice, so two clicks go from on through less to off.
  g.clickControl("settingsBlood");
  g.clickControl("settingsBlood");
  g.clickControl("settingsVibration");
  g.clickControl("settingsLanguage");
  EXPECT_EQ(g.find("settingsVolume")->get<host::Text>()->text, "70%");
  EXPECT_EQ(label("settingsMute"), "Muted");
  EXPECT_EQ(label("settingsBlood"), "Blood: Off");
  EXPECT_EQ(label("settingsVibration"), "Vibration: Off");
  EXPECT_EQ(label("settingsLanguage"), "Language: English");  // the one language there is so far
  // Muting silences the output but leaves the chosen volume alone, which is why the panel still
  // shows 70%.
  EXPECT_EQ(g.world.audio().masterVolume(), 0);
  std::string error;
  ASSERT_TRUE(app::savePlayerSettings(g.world, file, error)) << error;

  // A second world starts from the defaults, so the values checked below can only have come from
  // the file.
  GameWorld next;
  next.frames(1);
  ASSERT_TRUE(app::loadPlayerSettings(next.world, file, error)) << error;
  GameSettings& back = settings(next);
  EXPECT_FLOAT_EQ(back.volume, 0.7f);
  EXPECT_TRUE(back.muted);
  EXPECT_EQ(back.blood, GameSettings::bloodOff);
  EXPECT_FALSE(back.vibration);
  EXPECT_EQ(back.language, "English");
  EXPECT_EQ(next.world.audio().masterVolume(), 0);
  g.clickControl("settingsMute");
  // Taking the mute off brings back 0.7 without a new volume click.
  EXPECT_FLOAT_EQ(g.world.audio().masterVolume(), 0.7f);
  // Three clicks would already reach 100% from 70%; the other nine show that the volume stops at
  // 1.
  for (int i = 0; i < 12; ++i) g.clickControl("settingsVolumeUp");
  EXPECT_FLOAT_EQ(settings(g).volume, 1);
  g.clickControl("settingsDone");
  EXPECT_FALSE(g.find("settingsPanel")->activeSelf());
}

TEST_F(SettingsTest, ABadFileKeepsTheDefaultsAndSaysWhy) {
  struct Case {
    const char* text;
    bool loads;
  };
  // The rows are no JSON at all, JSON that is not an object, values of the wrong type and numbers
  // out of range. The last row still loads: an unknown language is passed over while the valid
  // blood value beside it is taken.
  const Case cases[] = {{"not json", false},
                        {"[1, 2]", false},
                        {R"({"volume": "loud", "muted": 3})", false},
                        {R"({"volume": 7, "blood": 9})", false},
                        {R"({"language": "Klingon", "blood": 1})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameWorld w;
    w.frames(1);
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_EQ(app::loadPlayerSettings(w.world, file, error), c.loads);
    // The error text must be empty exactly when the load succeeds, so callers may rely on either
    // one.
    EXPECT_EQ(error.empty(), c.loads);
    GameSettings& s = settings(w);
    EXPECT_FLOAT_EQ(s.volume, 1);
    EXPECT_FALSE(s.muted);
    EXPECT_EQ(s.language, "English");
    // The value 1 in the last row stands for less blood. In the other rows the setting must still
    // be on, as in a new world.
    EXPECT_EQ(s.blood, c.loads ? GameSettings::bloodLess : GameSettings::bloodOn);
  }
  fs::remove(file);
  GameWorld fresh;
  fresh.frames(1);
  std::string error;
  // On a first start there is no settings file yet, so this counts as success and gives no
  // message.
  EXPECT_TRUE(app::loadPlayerSettings(fresh.world, file, error)) << "a missing file is no fault";
}

// A splash of blood with the player's choice of how much shows.
host::Object* splash(GameWorld& w, int blood) {
  // The choice is set before the blood is made, so the splash is created under it.
  GameSettings::find(w.world)->blood = blood;
  host::Object* root = w.find("Stick2(Clone)");
  w.stickOf(root).createKrv(stickman::part(root, stickman::kTorso)->position().xy());
  w.frames(2);
  return w.find("blood(Clone)");
}

int dropsShown(host::Object* splash) {
  int n = 0;
  // Adds the enabled flag as 0 or 1, so drops that exist but are not drawn are left out of the
  // count.
  for (host::SpriteRenderer* s : splash->getInChildren<host::SpriteRenderer>()) n += s->enabled;
  return n;
}

TEST(BloodSetting, LessHalvesTheDropsAndOffShowsNoneButTheBloodIsThere) {
  // Each setting gets a world of its own, so one splash cannot affect the count of another.
  GameWorld on, less, off;
  for (GameWorld* w : {&on, &less, &off}) w->frames(2);
  int all = dropsShown(splash(on, GameSettings::bloodOn));
  EXPECT_GT(all, 1);
  // Half is rounded up: of 5 drops 3 would show, since (5 + 1) / 2 is 3. An odd number therefore
  // never loses the extra drop.
  EXPECT_EQ(dropsShown(splash(less, GameSettings::bloodLess)), (all + 1) / 2);
  host::Object* hidden = splash(off, GameSettings::bloodOff);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(dropsShown(hidden), 0);
  EXPECT_EQ(hidden->getInChildren<host::Collider>().size(),
            on.find("blood(Clone)")->getInChildren<host::Collider>().size());
  // The rules that test for blood still find it: a blast passes over the drops, and the splash
  // goes after its two seconds.
  std::vector<host::Vec2> before;
  for (auto* body : hidden->getInChildren<host::Rigidbody>()) before.push_back(body->velocity());
  blastAt(off.world, Blast{hidden->position().xy(), 5, stickman::Kinds{}, false});
  off.frames(1);
  // The speeds are matched by position, which relies on getInChildren listing the bodies in the
  // same order both times. A change below 3 leaves room for ordinary motion during the one frame.
  size_t i = 0;
  for (auto* body : hidden->getInChildren<host::Rigidbody>())
    EXPECT_LT(host::Vec2::distance(body->velocity(), before[i++]), 3.0f);
  // Slightly more than the two seconds the splash lives, so its removal does not hang on a single
  // frame.
  off.seconds(2.2f);
  EXPECT_EQ(off.find("blood(Clone)"), nullptr);
}

TEST(VibrationSetting, ABlastShakesThePhoneOnlyWhenAllowed) {
  for (bool allowed : {true, false}) {
    // Built as an Android world so that the blast has a phone to shake. A new world for each case
    // starts the vibration count at zero.
    GameWorld g(1, {host::Platform::android});
    g.frames(2);
    GameSettings::find(g.world)->vibration = allowed;
    blastAt(g.world, Blast{{20, 10}, 3});
    EXPECT_EQ(g.world.app().vibrations, allowed ? 1 : 0);
  }
}

}  // namespace
