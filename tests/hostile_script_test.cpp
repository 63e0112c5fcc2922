// What a hostile user of the scripted driver can send: each line gives a clear error (exit 2 with
// its line number) or a defined result, never a crash, an abort or a sanitizer report.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/ScriptDriver.h"
#include "host/physics/Rigidbody.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

struct HostileRow {
  const char* name;
  const char* script;
  int status;        ///< 2 for a refused line; 0 for a defined result
  int line;          ///< the line the error names
  const char* says;  ///< part of the message, or of the last dump for status 0
};

void PrintTo(const HostileRow& r, std::ostream* os) { *os << r.name; }

const HostileRow kRows[] = {
    // Handles keep their type, whatever they held before.
    {"audio_handle_to_a_stickman",
     "set display.audioSource none\nset display.audioSource \"Ground\"", 2, 2,
     "holds a AudioSource; \"Ground\" has none"},
    {"audio_handle_then_a_slot",
     "set display.audioSource none\nset display.audioSource \"Stick(Clone)\"\nclick slot:Stick\n"
     "dump display.audioSource",
     0, 0, "\"Stick(Clone)\""},
    {"finger_hinge_to_the_ground", "set MouseHinge.hinge.connectedBody \"Ground\"", 2, 1,
     "holds a Rigidbody; \"Ground\" has none"},
    {"button_target_without_behaviour", "set deleteAll.button.target \"Ground\"", 2, 1,
     "holds a Behaviour"},
    {"background_list_to_a_collider", "set display.Bgs.0 \"Ground.collider\"", 2, 1,
     "holds an object, not a component"},
    {"held_object_to_a_collider", "set display.pressedInst \"Ground.collider\"", 2, 1,
     "holds an object, not a component"},
    // Numbers beyond a float or an int, or beyond the world.
    {"spawn_beyond_float", "spawn Stick 1e39 0", 2, 1, "fits a float"},
    {"spawn_beyond_the_world", "spawn Stick 3000000 0", 2, 1, "within 1000000"},
    {"position_beyond_the_world", "set Stick(Clone).position.x 1e300", 2, 1, "from -1000000"},
    {"int_beyond_int", "set display.invPage 1e30", 2, 1, "fits an int"},
    {"int_just_beyond_int", "set display.invPage 2147483648", 2, 1, "fits an int"},
    {"angle_beyond_float", "spawn Stick 0 0 1e40", 2, 1, "fits a float"},
    // Values the physics cannot take.
    {"negative_damping", "set Stick(Clone)/head.rigidbody.linearDamping -1", 2, 1,
     "'linearDamping' takes numbers from 0"},
    {"limits_out_of_order", "set Stick(Clone)/head.hinge.lowerAngle 100", 2, 1,
     "'lowerAngle' takes numbers from"},
    {"zero_collider_size", "set Stick(Clone)/torso.collider.size.x 0", 2, 1, "from 0.001"},
    {"tiny_collider_size", "set Stick(Clone)/torso.collider.size.y 1e-20", 2, 1, "from 0.001"},
    {"zero_scale", "set Stick(Clone)/head.scale.x 0", 2, 1, "at least 0.001"},
    {"tiny_scale", "set Stick(Clone)/head.scale.y 1e-20", 2, 1, "at least 0.001"},
    {"huge_template_scale", "set Stick.scale.x 1e20", 2, 1, "from -10000 to 10000"},
    {"negative_friction", "set Stick(Clone)/head.collider.friction -1", 2, 1, "'friction' takes"},
    {"zero_mass", "set Stick(Clone)/head.rigidbody.mass 0", 2, 1, "'mass' takes"},
    {"huge_speed", "set Stick(Clone)/head.rigidbody.velocity.x 1e300", 2, 1, "fits a float"},
    {"zero_camera", "set camera.size 0", 2, 1, "'size' takes numbers from 0.01"},
    // Far from the origin the shapes still hold: a stickman stands at 900000.
    {"far_stickman", "spawn Stick 900000 0\nframes 30\ndump Stick(Clone)#1.exists", 0, 0, "true"},
    // Indices and counts.
    {"huge_component_index", "dump Stick(Clone)/head.hinge#99999999999999999999999.exists", 2, 1,
     "'#' takes numbers up to 999999999"},
    {"huge_object_index", "dump Stick#1234567890.exists", 2, 1,
     "'#' takes numbers up to 999999999"},
    {"too_many_frames", "frames 1000000001", 2, 1, "at most 999999999"},
    {"list_item_beyond", "dump display.Bgs.99999999", 2, 1, "no item"},
    // Text that is not UTF-8 is shown, not choked on (found by the fuzzer).
    {"broken_text_in_a_handle", "set display.pressedInst \"Stick2\xff\"", 2, 1,
     "no object \"Stick2\xef\xbf\xbd\""},
    {"broken_text_as_a_name", "set Ground.name \"G\xff\"\ndump\ndump \"G\xff\".name", 0, 0,
     "\"G\xef\xbf\xbd\""},
    // Screenshots: a failed write fails, and relative names stay in the shots folder.
    {"screenshot_to_a_full_disk", "screenshot /dev/full", 2, 1, "cannot write /dev/full"},
    {"screenshot_out_of_the_folder", "screenshot ../../escape.png", 2, 1,
     "stays inside the shots folder"},
};

class HostileScript : public ::testing::TestWithParam<HostileRow> {};

TEST_P(HostileScript, GivesAClearErrorOrADefinedResult) {
  const HostileRow& row = GetParam();
  game_test::GameWorld g;
  std::ostringstream out, err;
  app::ScriptRunner::Config config;
  config.shotsFolder = (fs::temp_directory_path() / "stickbox_hostile_shots").string();
  int status = app::runScriptText(g.world, row.script, out, err, config);
  ASSERT_EQ(status, row.status) << err.str() << out.str();
  if (row.status == 2) {
    EXPECT_EQ(err.str().rfind("line " + std::to_string(row.line) + ": ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
  } else {
    EXPECT_NE(out.str().find(row.says), std::string::npos) << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileScript, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileScript, AKinematicOrFixedGunStaysInTheAirAndMassReachesTheBody) {
  for (int type : {1, 2}) {
    game_test::GameWorld g;
    std::ostringstream out, err;
    std::string script = "spawn puska1 0 5\nframes 1\nset puska1(Clone).rigidbody.bodyType " +
                         std::to_string(type) + "\nframes 60\n";
    ASSERT_EQ(app::runScriptText(g.world, script, out, err), 0) << err.str();
    host::Object* gun = g.find("puska1(Clone)");
    ASSERT_NE(gun, nullptr);
    EXPECT_NEAR(gun->position().y, 5, 0.01) << "bodyType " << type;
  }
  game_test::GameWorld g;
  std::ostringstream out, err;
  ASSERT_EQ(
      app::runScriptText(
          g.world, "spawn puska1 0 5\nframes 1\nset puska1(Clone).rigidbody.mass 5\n", out, err),
      0)
      << err.str();
  EXPECT_FLOAT_EQ(g.find("puska1(Clone)")->get<host::Rigidbody>()->body()->GetMass(), 5);
}

TEST(HostileScript, SettingOneItemOfAListLeavesTheOthersAlone) {
  game_test::GameWorld g;
  std::ostringstream out, err;
  ASSERT_EQ(app::runScriptText(g.world, "click slot:Stick\nclick slot:Stick\n", out, err), 0);
  auto& list = g.board().globalList;
  ASSERT_GE(list.size(), 3u);
  std::vector<host::Object*> before;
  for (auto& r : list) before.push_back(r.get());
  ASSERT_EQ(app::runScriptText(g.world, "set display.globalList.1 \"Ground\"\n", out, err), 0)
      << err.str();
  EXPECT_EQ(list[1].get(), g.find("Ground"));
  // The two copies named alike stay two: a list is not rewritten by name.
  EXPECT_EQ(list[list.size() - 1].get(), before.back());
  EXPECT_EQ(list[list.size() - 2].get(), before[before.size() - 2]);
  EXPECT_NE(before.back(), before[before.size() - 2]);
}

// The game binary on the command line: a folder as the script and a pipe as the settings are
// refused with a message instead of running nothing or waiting for ever.
int runBinary(const std::string& args) {
  std::string command = std::string("timeout 20 '") + STICKBOX_BINARY + "' --headless " + args +
                        " </dev/null >/dev/null 2>&1";
  int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(HostileScript, AFolderAsTheScriptOrAPipeAsTheSettingsIsRefused) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no processes in WebAssembly";
#endif
  fs::path folder = fs::temp_directory_path() / ("stickbox_hostile_" + std::to_string(getpid()));
  fs::create_directories(folder);
  EXPECT_EQ(runBinary("--script '" + folder.string() + "'"), 2);
  fs::path fifo = folder / "settings.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(folder / "one.script") << "frames 1\n";
  EXPECT_EQ(runBinary("--script '" + (folder / "one.script").string() + "' --settings '" +
                      fifo.string() + "'"),
            2);
  fs::remove_all(folder);
}

}  // namespace
