/*
 * Starts the built game as a separate process and judges it by its exit status and printed text.
 * runGame writes the script to a temporary file, lets the shell feed it to standard input, and
 * collects everything the game prints. The tests cover what runs inside one process cannot show:
 * command line options, exit codes, and a scene file passed from one run to the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Process {
  // Stays -1 when the process could not be started or did not end by a normal exit, so it cannot
  // be mistaken for one of the script results 0, 1 and 2.
  int status = -1;
  std::string out;
};

// Runs the real game binary on a script fed through standard input.
Process runGame(const std::string& script, const std::string& args = "") {
  // Tests run in parallel processes: every script gets a file of its own.
  static int count = 0;
  auto file = std::filesystem::temp_directory_path() /
              ("stickbox_process_test_" + std::to_string(getpid()) + "_" + std::to_string(count++) +
               ".script");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // shell opens the file.
  std::ofstream(file) << script;
  // Error output is merged into standard output, so one text holds both the messages and the JSON
  // lines. args goes in unquoted to allow several options, so a caller must quote paths inside it.
  std::string command = std::string("'") + STICKBOX_BINARY + "' --headless --script - " + args +
                        " < '" + file.string() + "' 2>&1";
  Process p;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return p;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) p.out.append(buf, n);
  // The loop above has read to the end of the output first; closing earlier could cut the game off
  // while it is still writing. pclose returns a wait status, from which the exit code must be
  // extracted.
  int raw = pclose(pipe);
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::filesystem::remove(file);
  return p;
}

// Gives the text after the last inner line break, so "a\nb\n" yields "b". Trailing breaks are
// removed first, or the result would be empty. Text without a break comes back whole.
std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

// WebAssembly starts no processes: there the browser test runs scripts through the page.
class ScriptProcess : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // A skip inside SetUp also keeps the test body from running, so no test needs a check of its
    // own.
    GTEST_SKIP() << "no processes in WebAssembly";
#endif
  }
};

}  // namespace

TEST_F(ScriptProcess, TheGameRunsAScriptFromStandardInput) {
  Process p = runGame(
      "frames 5\n"
      "expect camera.size > 0\n"
      "expect \"Main Camera\".exists == true\n"
      "dump camera.size\n",
      "--seed 7 --platform android");
  EXPECT_EQ(p.status, 0) << p.out;
  // The dump prints a line too, so the summary is looked for at the end of the output.
  EXPECT_EQ(lastLine(p.out), R"({"frames":5,"expectations":2,"failed":0})") << p.out;
}

TEST_F(ScriptProcess, ExitStatusTellsFailuresFromMalformedScripts) {
  EXPECT_EQ(runGame("expect camera.size < 0\n").status, 1);
  Process bad = runGame("frames 1\nwiggle\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("line 2: unknown command 'wiggle'"), std::string::npos) << bad.out;
}

// A scene saved by one run starts the next with --load; the driver's save and load place
// relative names in the shots folder and refuse to climb out of it.
TEST_F(ScriptProcess, SaveLoadAndStartingFromASavedScene) {
  auto shots = std::filesystem::temp_directory_path() /
               ("stickbox_process_saves_" + std::to_string(getpid()));
  std::filesystem::create_directories(shots);
  std::string folder = " --shots '" + shots.string() + "'";
  // Only the shots folder exists beforehand, so the save has to create the scenes folder itself.
  // Deleting everything and checking that the gun is gone proves that the later copy comes from
  // the load.
  Process saved = runGame(
      "frames 5\nclick slot:puska2\nframes 5\nsave scenes/one.json\nclick deleteAll\nframes 2\n"
      "expect puska2(Clone).exists == false\nload scenes/one.json\nframes 1\n"
      "expect puska2(Clone).exists == true\ndump display.globalList.count\n",
      folder);
  EXPECT_EQ(saved.status, 0) << saved.out;
  EXPECT_TRUE(std::filesystem::exists(shots / "scenes" / "one.json"));
  // This run gets no shots folder, so --load is given the full path.
  Process started = runGame(
      "expect puska2(Clone).exists == true\nframes 1\n"
      "dump display.globalList.count\n",
      "--load '" + (shots / "scenes" / "one.json").string() + "'");
  EXPECT_EQ(started.status, 0) << started.out;
  // Expectations that hold print nothing, so the first output line is the dumped count. Adding
  // another dump before it would break the comparison.
  auto countIn = [](const std::string& out) { return out.substr(0, out.find('\n')); };
  EXPECT_EQ(countIn(started.out), countIn(saved.out))
      << "the registry as saved, not the starters registered once more";
  Process climbing = runGame("save ../outside.json\n", folder);
  EXPECT_EQ(climbing.status, 2);
  EXPECT_NE(climbing.out.find("may not climb out"), std::string::npos) << climbing.out;
  Process missing = runGame("load nowhere.json\n", folder);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("cannot read"), std::string::npos) << missing.out;
  std::filesystem::remove_all(shots);
}
