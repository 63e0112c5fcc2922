// Saved scenes a hostile player can make or craft: each one loads and plays, or is refused with
// a message and the scene in play stays as it was (its ids too). Never a crash, an abort or a
// sanitizer report.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "app/save/SavedScenes.h"
#include "app/save/Snapshot.h"
#include "app/script/ScriptDriver.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameWorld;
using json = nlohmann::ordered_json;

// The process id keeps test runs side by side out of each other's files. Tests within one process
// share the folder, so good.json is simply written again by each of them, and creating a folder
// that exists is no error.
fs::path scratchFolder() {
  fs::path dir = fs::temp_directory_path() / ("stickbox_load_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// ---- Scenes the driver makes: they save, load and undo as any other ----

struct ScriptRow {
  const char* name;
  const char* script;  ///< every expectation must hold
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failing row
// would show as raw bytes.
void PrintTo(const ScriptRow& r, std::ostream* os) { *os << r.name; }

// Paths name an object, then its parts by name or by number, and #1 is the second object of a
// name. In the first row the click makes a second Stick(Clone) and ctrl+z takes it away, so #1 is
// gone while bg1, set as father, must outlive the swap. The renamed health bar is reached as child
// 11, since an empty name cannot be looked up.
const ScriptRow kScriptRows[] = {
    // Taking the old play away for an undo or a load takes nothing of the scene with it.
    {"father_in_the_scene_undone",
     "set Stick(Clone)/head.stickPress.father \"bg1\"\nclick slot:Stick\nframes 2\n"
     "key ctrl+z\nframes 2\nexpect bg1.exists == true\nexpect Stick(Clone)#1.exists == false\n"
     "expect Stick(Clone)/head.stickPress.father == \"bg1\""},
    {"father_in_the_scene_loaded",
     "set Stick(Clone)/head.stickPress.father \"bg1\"\nsave father.json\nload father.json\n"
     "frames 2\nexpect bg1.exists == true\nexpect Stick(Clone)/head.stickPress.father == \"bg1\""},
    // A part keeps its place in the save, whatever the player renamed it to.
    {"part_renamed_to_nothing",
     "set Stick(Clone)/healthBar.name \"\"\nsave nameless.json\nload nameless.json\nframes 2\n"
     "expect Stick(Clone)/11.name == \"\"\nexpect Stick(Clone)/11.exists == true"},
    {"head_renamed",
     "set Stick(Clone)/head.name \"noggin\"\nset Stick(Clone)/noggin/face.name \"mask\"\n"
     "save renamed.json\nload renamed.json\nframes 30\n"
     "expect Stick(Clone)/noggin/mask.exists == true\nexpect Stick(Clone).stick.stay == true"},
};

// The driver's `spawn` keeps to what the physics can take as a saved scene does.
TEST(SpawnedByTheDriver, ThreeHundredOnOneSpotAreRefusedWithAMessage) {
  host::World world(1);
  app::Options options;
  app::buildScriptedGame(world, options);
  std::ostringstream out, err;
  std::string script;
  // All the spawns land on 0 0, which gives 300 * 299 / 2 = 44850 pairs of stickmen before their
  // parts are even counted.
  for (int i = 0; i < 300; ++i) script += "spawn Stick 0 0\n";
  // The result 2 stands for a script that was refused; the rows below expect 0, which takes every
  // expectation in the script to hold.
  EXPECT_EQ(app::runScriptText(world, script + "frames 30\n", out, err), 2);
  EXPECT_NE(err.str().find("pairs of things lying on one another"), std::string::npos) << err.str();
}

class SavedByTheDriver : public testing::TestWithParam<ScriptRow> {};

TEST_P(SavedByTheDriver, ComesBackWhole) {
  host::World world(1);
  // Each row builds its own world, so an object renamed or given a father by one script is not
  // seen by the next.
  app::Options options;
  app::buildScriptedGame(world, options);
  std::ostringstream out, err;
  app::ScriptRunner::Config config;
  config.shotsFolder = scratchFolder().string();
  EXPECT_EQ(app::runScriptText(world, GetParam().script, out, err, config), 0)
      << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, SavedByTheDriver, testing::ValuesIn(kScriptRows),
                         [](const testing::TestParamInfo<ScriptRow>& info) {
                           return std::string(info.param.name);
                         });

// ---- Files crafted from a real save ----

struct CraftedRow {
  // The name also becomes the crafted file's name in the scratch folder and part of the test's
  // name, so it has to be unique among the rows.
  const char* name;
  std::function<std::string(json& save)> make;  ///< the file's text, from the parsed good save
  const char* says;        ///< part of the message; empty: it loads, plays and has...
  const char* finds = "";  ///< ...an object of this name
};

void PrintTo(const CraftedRow& r, std::ostream* os) { *os << r.name; }

// The change is made in the caller's document and not in a copy. That does no harm because each
// test parses a save of its own.
std::string patched(json& save, const std::function<void(json&)>& change) {
  change(save);
  return save.dump();
}

// Handles of a copy into copy 0 go to copy `k` instead.
void pointAt(json& v, int k) {
  // An object with both "play" and "at" counts as a handle, and "play" is the index of the copy it
  // points into. The walk then goes on through every member, since handles can sit at any depth.
  if (v.is_object() && v.contains("play") && v.contains("at")) v["play"] = k;
  if (v.is_structured())
    for (json& inner : v) pointAt(inner, k);
}

// The save with `n` copies of its first stickman, `apart` units from each other; `joined`: all
// of them holding on to the first one's parts.
std::string copies(json& save, int n, float apart, bool joined = false) {
  // The first stickman is copied out before the list is emptied: `all` refers to the same list, so
  // clearing it would take the original too.
  json one = save["objects"][0];
  json& all = save["objects"];
  all = json::array();
  for (int i = 0; i < n; ++i) {
    json copy = one;
    // Moving the first part, the root, places the copy. With apart = 3 and n = 600 the x runs from
    // -900 to 897; with apart = 0 all of them land on -900, where 20 copies must be accepted and
    // 300 refused.
    copy["parts"][0]["position"][0] = -900 + i * apart;
    // Left alone, the handles of every copy still say copy 0, and that is what joins them all to
    // the first stickman.
    if (!joined) pointAt(copy, i);
    all.push_back(std::move(copy));
  }
  return save.dump();
}

// Gives a reference into the save, so what a row writes through it reaches the file. The path is
// "" for the root and, for example, "head/face" for a part of a part; the first object of that
// template is taken.
json& part(json& save, const char* templateName, const char* at) {
  for (json& o : save["objects"])
    if (o["template"] == templateName)
      for (json& p : o["parts"])
        if (p["at"] == at) return p;
  // A missing part throws, so a row cannot go on with a file it has not changed.
  throw std::runtime_error(std::string("no part ") + at);
}

const CraftedRow kCraftedRows[] = {
    {"nested_a_hundred_thousand_deep",
     [](json& save) {
       // The nesting is put together as text because dump() works by recursion and would go 100000
       // calls deep. The last brace is taken off, one more member is added and the brace is put
       // back, so the text stays well-formed JSON and its depth alone is wrong.
       std::string text = save.dump();
       text.pop_back();
       return text + ", \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
     },
     "nest deeper"},
    {"follow_offset_of_texts",
     [](json& save) {
       return patched(save, [](json& d) {
         // The part gets an object to follow as well, so that the offset has something to belong
         // to.
         json& p = part(d, "Stick", "healthBar");
         p["follow"] = {{"scene", "bg1"}};
         p["followOffset"] = {"a", "b"};
       });
     },
     "'followOffset' takes a number"},
    {"part_renamed_in_the_file",
     [](json& save) {
       // "name" is what the player sees and may change; "at" is the place in the template. The
       // next row changes "at" instead and is refused.
       return patched(save, [](json& d) { part(d, "Stick", "head/face")["name"] = "mask"; });
     },
     "", "mask"},
    {"part_at_a_path_the_template_lacks",
     [](json& save) {
       return patched(save, [](json& d) { part(d, "Stick", "head/face")["at"] = "head/mask"; });
     },
     "'head/mask' is not a part of Stick"},
    {"part_listed_twice",
     [](json& save) {
       // The torso's entry now claims "head", which the head's own entry claims too.
       return patched(save, [](json& d) { part(d, "Stick", "torso")["at"] = "head"; });
     },
     "listed twice"},
    {"child_without_its_parent",
     [](json& save) {
       // With the head's entry gone to "torso", a part such as "head/face" has no parent listed
       // ahead of it. The order of the list matters: parents come first.
       return patched(save, [](json& d) { part(d, "Stick", "head")["at"] = "torso"; });
     },
     "before the part it hangs from"},
    {"step_of_1e-45",
     [](json& save) {
       // The value is above zero, so a test for a positive step would let it pass; the lower bound
       // of 0.0001 is what stops it.
       return patched(save, [](json& d) { d["world"]["fixedDeltaTime"] = 1e-45; });
     },
     "'fixedDeltaTime' takes numbers from 0.0001 to 0.1"},
    {"camera_of_3e38",
     [](json& save) {
       // This is just under the largest float, about 3.4028e38: it is finite when read, but
       // doubling it gives infinity.
       return patched(save, [](json& d) { d["world"]["camera"]["size"] = 3.4e38; });
     },
     "'size' takes numbers from 0.01 to 10000"},
    {"root_scaled_1e30",
     [](json& save) {
       // 1e30 fits a float, but its square does not, so an area worked out from this scale would
       // be infinite.
       return patched(save, [](json& d) { part(d, "Stick", "")["scale"] = {1e30, 1e30, 1}; });
     },
     "'scale' takes numbers from -10000 to 10000"},
    {"part_at_3e38",
     [](json& save) {
       return patched(save, [](json& d) {
         part(d, "Stick", "torso")["position"] = {3.4e38, 0, 0};
       });
     },
     "'position' takes numbers from -1000000 to 1000000"},
    {"camera_at_3e38",
     [](json& save) {
       return patched(save, [](json& d) { d["world"]["camera"]["position"] = {0, 3.4e38, -10}; });
     },
     "'position' takes numbers from -1000000"},
    // Copies piled onto one spot would stall the physics for minutes, too many bodies would
    // overflow its pair buffer: both are refused before they reach it.
    {"three_hundred_on_one_spot", [](json& save) { return copies(save, 300, 0); },
     "pairs of things lying on one another"},
    {"six_hundred_side_by_side", [](json& save) { return copies(save, 600, 3); },
     "bodies, at most 6000"},
    {"three_hundred_joined_to_one", [](json& save) { return copies(save, 300, 3, true); },
     "joints, at most 64"},
    {"twenty_on_one_spot", [](json& save) { return copies(save, 20, 0); }, "", "Stick(Clone)"},
    {"removal_in_minus_one_seconds",
     [](json& save) { return patched(save, [](json& d) { d["objects"][0]["destroyIn"] = -1; }); },
     "'destroyIn' takes numbers from 0"},
};

class CraftedSceneFile : public testing::TestWithParam<CraftedRow> {};

TEST_P(CraftedSceneFile, LoadsAndPlaysOrLeavesTheSceneAsItWas) {
  GameWorld g;
  g.frames(5);
  fs::path good = scratchFolder() / "good.json";
  std::string error;
  ASSERT_TRUE(app::saveScene(g.world, good, error)) << error;
  json save = *app::readSceneFile(good, error);
  fs::path crafted = scratchFolder() / (std::string(GetParam().name) + ".json");
  // The stream is a temporary, closed at the end of this statement, so the whole text is in the
  // file before loadScene reads it.
  std::ofstream(crafted, std::ios::binary) << GetParam().make(save);

  // The state is taken after the saving and crafting, right before the load, so a difference can
  // come from the load alone.
  json before = app::captureScene(g.world);
  size_t objects = g.world.objectCount();
  uint64_t nextId = g.world.nextCreationIndex();
  bool loaded = app::loadScene(g.world, crafted, error);
  // An empty message marks a row that must load; the 30 frames show that the scene also plays.
  if (!*GetParam().says) {
    EXPECT_TRUE(loaded) << error;
    g.frames(30);
    EXPECT_NE(g.find(GetParam().finds), nullptr);
    return;
  }
  EXPECT_FALSE(loaded);
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  // Compared before any frame is run, because a frame would move the bodies and change the
  // capture.
  EXPECT_EQ(app::captureScene(g.world), before) << "every field of every object as it was";
  EXPECT_EQ(g.world.nextCreationIndex(), nextId) << "a refused load uses up no ids";
  g.frames(1);
  EXPECT_EQ(g.world.objectCount(), objects) << "nothing built aside is left over";
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedSceneFile, testing::ValuesIn(kCraftedRows),
                         [](const testing::TestParamInfo<CraftedRow>& info) {
                           std::string name = info.param.name;
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // anything else becomes '_'. The cast is needed because isalnum is
                           // undefined for a negative char.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

namespace {

// ---- Where a save goes ----

struct TargetRow {
  // make prepares the place before the save: something at the target itself, or at the target's
  // name with ".saving" added, where the temporary file goes. The victim is the file that the
  // links point to.
  const char* name;
  std::function<void(const fs::path& target, const fs::path& victim)> make;
  const char* says;  ///< empty: it saves
};

void PrintTo(const TargetRow& r, std::ostream* os) { *os << r.name; }

// An ordinary leftover is written over and the save succeeds, but a link under the same name is
// refused, because writing to it would change the victim.
const TargetRow kTargetRows[] = {
    {"missing", [](const fs::path&, const fs::path&) {}, ""},
    {"plain_file", [](const fs::path& t, const fs::path&) { std::ofstream(t) << "old"; }, ""},
    {"leftover_of_a_save_cut_short",
     [](const fs::path& t, const fs::path&) { std::ofstream(t.string() + ".saving") << "{"; }, ""},
    {"link_to_a_file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); },
     "not a plain file"},
    {"fifo", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); },
     "not a plain file"},
    {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
     "not a plain file"},
    {"leftover_that_is_a_link",
     [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t.string() + ".saving"); },
     "not a plain file"},
};

class SaveTarget : public testing::TestWithParam<TargetRow> {};

TEST_P(SaveTarget, IsAPlainFileOrLeftAsItIs) {
#ifdef __EMSCRIPTEN__
  if (std::string_view(GetParam().name) == "fifo") GTEST_SKIP() << "no FIFOs in Node's file system";
#endif
  fs::path dir = scratchFolder() / GetParam().name;
  // The folder is emptied first, since making a link or a FIFO fails where the name is already
  // taken, as when the tests are repeated in one process.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path target = dir / "scene.json", victim = dir / "victim.txt";
  std::ofstream(victim) << "keep me";
  // An ASSERT inside make ends that lambda alone; the test itself goes on.
  GetParam().make(target, victim);
  // symlink_status looks at the link and not at what it points to, so a target that is a link is
  // told apart from a plain file.
  fs::file_type before = fs::symlink_status(target).type();
  GameWorld g;
  std::string error;
  bool saved = app::saveScene(g.world, target, error);
  std::ifstream in(victim);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep me") << "nothing is written through a link";
  // Only a regular file counts as left over: in the last row the ".saving" link was there before
  // the save and may stay.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".saving")) &&
               fs::symlink_status(target.string() + ".saving").type() == fs::file_type::regular)
      << "no temporary file is left";
  if (!*GetParam().says) {
    EXPECT_TRUE(saved) << error;
    EXPECT_TRUE(app::readSceneFile(target, error)) << error;
    return;
  }
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(fs::symlink_status(target).type(), before) << "the target is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTarget, testing::ValuesIn(kTargetRows),
                         [](const testing::TestParamInfo<TargetRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
