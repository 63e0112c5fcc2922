// Nothing is lost on leaving: every exit keeps the scene in the automatic slot, the next start
// offers it back ("Continue" / "New"), and a kept scene that is damaged or refused never stops the
// game from starting. A phone's back key asks once before it leaves.
#include "app/save/AutoSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/save/SavedScenes.h"
#include "app/save/UndoHistory.h"
#include "host/core/Application.h"
#include "host/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameWorld;

// Each test keeps the player's saves in a folder of its own.
class AutoSave : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("stickbox_autosave_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(home_); }

  fs::path autosaveFile() {
    std::string error;
    return app::slotFile(app::kAutoSaveSlot, error).value();
  }
  static bool offered(GameWorld& g) { return g.find("continuePrompt")->activeSelf(); }
  // A world as the game starts it: the history, then the offer.
  static void start(GameWorld& g, std::string& why) {
    app::installHistory(g.world);
    app::offerAutoSave(g.world, why);
    g.frames(2);
  }

  fs::path home_;
};

TEST_F(AutoSave, TheSceneKeptOnLeavingIsOfferedBackAndContinues) {
  {
    GameWorld before;
    std::string why;
    start(before, why);
    EXPECT_FALSE(offered(before)) << "nothing kept yet, nothing offered";
    EXPECT_EQ(why, "");
    before.clickControl("slot:puska1");
    before.clickControl("deleteAll");
    before.clickControl("slot:puska3");
    ASSERT_TRUE(app::autoSave(before.world, why)) << why;
  }
  EXPECT_TRUE(fs::exists(autosaveFile()));
  EXPECT_FALSE(fs::exists(autosaveFile().string() + ".saving")) << "written aside, then renamed";

  GameWorld after;
  std::string why;
  start(after, why);
  ASSERT_TRUE(offered(after)) << why;
  EXPECT_NE(after.find("Stick(Clone)"), nullptr) << "the default scene until the player says";
  after.clickControl("continueScene");
  after.frames(2);
  EXPECT_FALSE(offered(after));
  EXPECT_NE(after.find("puska3(Clone)"), nullptr) << "the kept scene is back";
  EXPECT_EQ(after.find("Stick(Clone)"), nullptr);
  EXPECT_EQ(after.find("puska1(Clone)"), nullptr);
}

TEST_F(AutoSave, NewKeepsTheDefaultScene) {
  {
    GameWorld before;
    std::string why;
    start(before, why);
    before.clickControl("deleteAll");
    ASSERT_TRUE(app::autoSave(before.world, why)) << why;
  }
  GameWorld after;
  std::string why;
  start(after, why);
  ASSERT_TRUE(offered(after));
  // The offer waits for its answer: the settings button beside it does not open a panel under it.
  after.clickControl("settings");  // a press where the gear shows
  EXPECT_FALSE(after.find("settingsPanel")->activeSelf());
  after.clickControl("newScene");
  after.frames(2);
  EXPECT_FALSE(offered(after));
  EXPECT_NE(after.find("Stick(Clone)"), nullptr);
}

// Cut short, not a scene, another game's file, one from a newer version: no offer, a reason,
// and the game plays on with its default scene.
TEST_F(AutoSave, ADamagedOrRefusedKeptSceneNeverStopsTheStart) {
  const char* bad[] = {"{\"game\": \"stickbox\", \"kind\": \"sce", "not a scene at all",
                       "{\"game\": \"other\", \"kind\": \"scene\", \"version\": 1}",
                       "{\"game\": \"stickbox\", \"kind\": \"scene\", \"version\": 999}"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    fs::create_directories(autosaveFile().parent_path());
    std::ofstream(autosaveFile()) << text;
    GameWorld g;
    std::string why;
    start(g, why);
    EXPECT_FALSE(offered(g));
    EXPECT_NE(why.find("cannot be offered back"), std::string::npos) << why;
    g.clickControl("slot:Stick2");
    g.frames(30);
    EXPECT_NE(g.find("Stick(Clone)"), nullptr);
    EXPECT_NE(g.find("Stick2(Clone)", 1), nullptr) << "plays as ever";
  }
}

// A folder where the file should go: the save says why and the exit goes on.
TEST_F(AutoSave, ASaveThatCannotBeWrittenSaysWhy) {
  fs::create_directories(autosaveFile());
  GameWorld g;
  std::string why;
  start(g, why);
  EXPECT_FALSE(app::autoSave(g.world, why));
  EXPECT_FALSE(why.empty());
}

// On a phone the first back press asks; a second one soon after leaves, a late one asks again.
TEST_F(AutoSave, BackOnAPhoneAsksOnceBeforeLeaving) {
  GameWorld g(1, {host::Platform::android, nullptr, nullptr});
  std::string why;
  start(g, why);
  g.world.input().backEvent();
  g.frames(1);
  EXPECT_FALSE(g.world.app().quitRequested);
  host::Object* toast = g.find("toast");
  ASSERT_TRUE(toast->activeSelf());
  EXPECT_NE(toast->children()[0]->get<host::Text>()->text.find("scene is kept"), std::string::npos);
  g.seconds(4);
  g.world.input().backEvent();
  g.frames(1);
  EXPECT_FALSE(g.world.app().quitRequested) << "too late: it asks again";
  g.seconds(1);
  g.world.input().backEvent();
  g.frames(1);
  EXPECT_TRUE(g.world.app().quitRequested);
}

}  // namespace
