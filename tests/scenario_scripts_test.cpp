// Every script in tests/scenarios/ is a whole-game scenario: it must run clean, every
// expectation holding, on the default scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/ScriptDriver.h"

namespace {
// Directory order is unspecified, so the paths are sorted to keep the test order stable. A new
// .script file in the folder becomes a test without any change here.
std::vector<std::string> scenarioFiles() {
  std::vector<std::string> files;
  for (auto& e : std::filesystem::directory_iterator(STICKBOX_SOURCE_DIR "/tests/scenarios"))
    if (e.path().extension() == ".script") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

class Scenario : public testing::TestWithParam<std::string> {};

// Each script gets a fresh world, so no scenario can depend on what another left behind. The game
// is built before the text runs, and any status but 0 fails with both output streams shown.
TEST_P(Scenario, RunsWithEveryExpectationHolding) {
  std::ifstream in(GetParam());
  std::stringstream text;
  text << in.rdbuf();
  host::World world(1);
  app::Options options;
  app::buildScriptedGame(world, options);
  std::ostringstream out, err;
  int status = app::runScriptText(world, text.str(), out, err);
  EXPECT_EQ(status, 0) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(scenarioFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique: a-b.script becomes a_b, so it could
                           // not sit beside a_b.script. The cast matters because isalnum is
                           // undefined for negative char values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The demo is what a player without a display sees: it must run to its end and take its pictures.
TEST(Demo, RunsToTheEndAndTakesItsPictures) {
  std::ifstream in(STICKBOX_SOURCE_DIR "/scene/demo.script");
  std::stringstream text;
  text << in.rdbuf();
  // The process id keeps runs at the same time from counting or deleting each other's pictures.
  auto shots =
      std::filesystem::temp_directory_path() / ("stickbox_demo_" + std::to_string(getpid()));
  host::World world(1);
  app::Options options;
  app::buildScriptedGame(world, options);
  std::ostringstream out, err;
  app::ScriptRunner::Config config;
  config.shotsFolder = shots.string();
  EXPECT_EQ(app::runScriptText(world, text.str(), out, err, config), 0) << out.str() << err.str();
  size_t pictures = 0;
  // If the run never made the folder, this iterator throws and the test fails.
  for (auto& e : std::filesystem::directory_iterator(shots))
    pictures += e.path().extension() == ".png";
  EXPECT_GE(pictures, 6u);
  std::filesystem::remove_all(shots);
}
