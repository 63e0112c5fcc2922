// Snapshots of the play: a saved scene comes back the same and plays on the same, undo brings
// back what delete-all and the bin took, the history is deep and bounded, and a bad file leaves
// the scene exactly as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/save/SavedScenes.h"
#include "app/save/Snapshot.h"
#include "app/save/UndoHistory.h"
#include "director/RopeTool.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "machines/Ringla.h"
#include "scene/SpawnCopy.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stickPress.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SceneBodies.h"

namespace {

namespace fs = std::filesystem;
using game_test::bodies;
using game_test::Body;
using game_test::busyScene;
using game_test::expectSameBodies;
using game_test::GameWorld;
using json = nlohmann::ordered_json;

fs::path scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("stickbox_snapshot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Templates are found by their bare name, and their copies carry "(Clone)" after it, which is how
// the tests look them up later.
host::Object* spawn(GameWorld& g, const char* templateName, host::Vec2 at) {
  return scene::spawnCopy(g.world, g.find(templateName), at);
}

// Installs a history only when the world has none, so a second call gives the same one with its
// levels. The cast relies on installHistory being what put it there.
app::UndoHistory& history(GameWorld& g) {
  if (!g.world.history()) app::installHistory(g.world);
  return static_cast<app::UndoHistory&>(*g.world.history());
}

TEST(SceneSnapshot, ASavedSceneLoadsTheSameAndPlaysOnTheSame) {
  GameWorld a;
  busyScene(a);
  fs::path file = scratch("roundtrip.json");
  std::string error;
  ASSERT_TRUE(app::saveScene(a.world, file, error)) << error;
  // Two moments are kept: the bodies at the save, and again after 60 more frames. World b is held
  // to the first right after loading and to the second after 60 frames of its own.
  std::vector<Body> saved = bodies(a.world);
  size_t ropes = a.board().ropeList.size();
  a.frames(60);
  std::vector<Body> later = bodies(a.world);
  float countdown = a.stickOf(a.find("Stick4(Clone)")).timerCount;

  GameWorld b;
  // World b has already played a frame, so the load has to replace a running scene and not fill an
  // empty one.
  b.frames(1);
  ASSERT_TRUE(app::loadScene(b.world, file, error)) << error;
  expectSameBodies(saved, bodies(b.world), 0.001f);
  display& d = b.board();
  EXPECT_EQ(d.ropeList.size(), ropes);
  stick& zombie = b.stickOf(b.find("Stick3(Clone)"));
  EXPECT_EQ(zombie.stickSkin, 1);
  EXPECT_FALSE(b.stickOf(b.find("Stick2(Clone)")).stay);
  stick& armed = b.stickOf(b.find("Stick(Clone)"));
  EXPECT_TRUE(armed.puskaActive && armed.skafander);
  EXPECT_TRUE(armed.object().child(4)->child(1)->activeSelf());
  EXPECT_TRUE(armed.object().child(0)->findChild("helmet")->activeSelf());
  EXPECT_EQ(armed.childrens.size(), 11u);
  EXPECT_EQ(armed.childrens[1]->object().parent(), &armed.object()) << "handles point home";
  // Stick4 was saved without hinge joints and has to come back without them, so the load must
  // bring back the joints as they were and not set up a fresh stickman.
  EXPECT_EQ(b.find("Stick4(Clone)")->getInChildren<host::HingeJoint>().size(), 0u);
  ASSERT_NE(d.ropeList[0].get(), nullptr);
  EXPECT_EQ(d.ropeList[0]->name(), "puska1(Clone)");
  // Box2D's warm starts are not part of the scene, so the two part ways a little: 0.05 units
  // and 0.5 units/s after a second of play.
  b.frames(60);
  expectSameBodies(later, bodies(b.world), 0.05f);
  EXPECT_NEAR(b.stickOf(b.find("Stick4(Clone)")).timerCount, countdown, 1e-4)
      << "the removal countdown went on from where it was";
}

TEST(SceneSnapshot, UndoAfterDeleteAllBringsBackEveryObject) {
  GameWorld h;
  // The history goes in before the scene is filled, so it is there to record when everything is
  // deleted.
  history(h);
  busyScene(h);
  std::vector<Body> before = bodies(h.world);
  h.clickControl("deleteAll");
  h.frames(2);
  EXPECT_EQ(h.find("Stick(Clone)"), nullptr);
  // The first flag is ctrl and the second shift: ctrl+z undoes, and with shift added below it
  // redoes.
  h.world.input().keyEvent({"z", true, false});
  h.frames(1);
  std::vector<Body> back = bodies(h.world);
  // This has to be an ASSERT, since the loop below indexes both lists by the size of one. Names
  // are compared and not positions, as a frame has been played since the undo.
  ASSERT_EQ(back.size(), before.size());
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].name, before[i].name);
  EXPECT_FALSE(h.board().globalList.empty());
  h.world.input().keyEvent({"z", true, true});  // redo: gone again
  h.frames(2);
  EXPECT_EQ(h.find("Stick(Clone)"), nullptr);
}

TEST(SceneSnapshot, UndoAfterTheBinBringsBackTheHeldObject) {
  GameWorld g;
  history(g);
  g.frames(5);
  g.clickControl("slot:puska1");
  host::Object* gun = g.find("puska1(Clone)");
  host::Vec2 at = gun->position().xy();
  g.pointerTo(at);
  g.frames(1);
  g.press(at);
  // Makes sure the press took hold of the gun; otherwise the drag to the bin would carry nothing.
  ASSERT_EQ(g.board().pressedInst.get(), gun);
  g.dragTo(g.find("BinArea")->position().xy(), 40);
  g.frames(30);
  g.release();
  ASSERT_EQ(g.find("puska1(Clone)"), nullptr);
  g.clickControl("undo");
  g.frames(1);
  host::Object* back = g.find("puska1(Clone)");
  ASSERT_NE(back, nullptr);
  // The bin took the gun while it was held. Both the gun's own flag and the board's pressedInst
  // must come back clear, or the game would still treat it as being dragged.
  EXPECT_FALSE(back->get<stickPress>()->press) << "brought back, not in the hand";
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
  g.frames(30);
  // After 30 more frames the gun must still be there, so the bin has not taken it a second time.
  EXPECT_NE(g.find("puska1(Clone)"), nullptr);
}

// The machines that take a dragged stickman away: an undo brings him back on his feet.
TEST(SceneSnapshot, UndoAfterAMachineSwallowsAStickmanBringsHimBack) {
  for (const char* machine : {"top1", "alienBrod1", "wash1"}) {
    SCOPED_TRACE(machine);
    GameWorld g;
    history(g);
    g.frames(5);
    host::Object* o = spawn(g, machine, {14, -3});
    g.frames(2);
    host::Object* man = g.find("Stick(Clone)");
    host::Object* torso = stickman::part(man, stickman::kTorso);
    // Stands in for a pointer drag by setting the two things that mark a held part: its press flag
    // and the board's pressedInst.
    torso->get<stickPress>()->press = true;
    g.board().pressedInst = torso;
    host::Collision touch;
    // The touching part belongs to Stick2 while the held one belongs to Stick. The machine must
    // take the held man, as the check for a missing Stick(Clone) below shows.
    touch.object = stickman::part(g.find("Stick2(Clone)"), stickman::kHead);
    // The contact is handed to the machine's behaviours directly, so the test does not depend on
    // the physics bringing the bodies together.
    for (host::Behaviour* b : o->getAll<host::Behaviour>()) b->onCollisionEnter(touch);
    g.frames(1);
    ASSERT_EQ(g.find("Stick(Clone)"), nullptr) << "not swallowed";
    g.clickControl("undo");
    g.frames(1);
    host::Object* back = g.find("Stick(Clone)");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(g.stickOf(back).stay);
  }
}

TEST(SceneSnapshot, TwentyUndosInARowAndTheMemoryStaysBounded) {
  GameWorld g;
  app::UndoHistory& h = history(g);
  g.frames(5);
  auto guns = [&] {
    size_t n = 0;
    // Destroyed objects can still stand in the world's list, so they are left out of the count.
    for (auto& o : g.world.objects())
      if (!o->isDestroyed() && o->name() == "puska2(Clone)") ++n;
    return n;
  };
  for (int i = 0; i < 25; ++i) g.clickControl("slot:puska2");
  ASSERT_EQ(guns(), 25u);
  // Each click recorded a level of its own, so every undo takes away one gun: 24 after the first,
  // 5 after the twentieth.
  for (int i = 1; i <= 20; ++i) {
    g.clickControl("undo");
    g.frames(1);
    EXPECT_EQ(guns(), 25u - i) << "undo " << i;
  }
  // The five redos come with no frame between them and must still add up: 5 + 5 = 10 guns.
  for (int i = 0; i < 5; ++i) g.clickControl("redo");
  g.frames(1);
  EXPECT_EQ(guns(), 10u);
  // Fifteen undone steps are still waiting here, 20 less the 5 redone. The new clicks must drop
  // them, and also push the history against its limit of levels.
  for (int i = 0; i < 40; ++i) g.clickControl("slot:puska2");
  EXPECT_LE(h.undoLevels(), app::UndoHistory::kLevels);
  EXPECT_EQ(h.redoLevels(), 0u) << "a new action drops what could be redone";
  EXPECT_LE(h.bytes(), app::UndoHistory::kBudgetBytes);
}

TEST(SceneSnapshot, BytesPerSnapshotForAHundredStickmen) {
  GameWorld g;
  app::UndoHistory& h = history(g);
  for (int i = 0; i < 97; ++i) spawn(g, "Stick", {-40.0f + i * 0.8f, -1.5f});
  g.frames(30);
  auto t0 = std::chrono::steady_clock::now();
  // The stickmen were spawned directly and not by clicks, so this is the one snapshot in the
  // history and h.bytes() below is its size.
  g.world.recordForUndo();
  auto t1 = std::chrono::steady_clock::now();
  size_t bytes = h.bytes();
  h.undo();
  auto t2 = std::chrono::steady_clock::now();
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf(
      "one snapshot of 100 stickmen: %zu bytes (%.1f KB per stickman); taking it %.1f ms,"
      " bringing it back %.1f ms (this build)\n",
      bytes, bytes / 100.0 / 1024, ms(t1 - t0), ms(t2 - t1));
  RecordProperty("snapshotBytes100", std::to_string(bytes));
  // The size of one snapshot times the number of levels has to stay under the budget, or old
  // levels would be dropped for memory before the level limit is reached.
  EXPECT_LT(bytes * app::UndoHistory::kLevels, app::UndoHistory::kBudgetBytes)
      << "the budget holds every level at this size";
}

// ---- Bad files ----

struct BadFile {
  const char* name;
  std::function<std::string(const std::string& good)> make;
  const char* says;
};

// Parses the good text into a document of its own, changes that and gives the new text; the text
// passed in stays as it was.
std::string patched(const std::string& good, const std::function<void(json&)>& change) {
  json doc = json::parse(good);
  change(doc);
  return doc.dump();
}

class BadSceneFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadSceneFile, GivesAClearMessageAndLeavesTheSceneAsItWas) {
  GameWorld g;
  busyScene(g);
  fs::path good = scratch("good.json");
  std::string error;
  ASSERT_TRUE(app::saveScene(g.world, good, error));
  std::ifstream in(good);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::path bad = scratch(std::string("bad_") + GetParam().name + ".json");
  // The oversized file is not written out: an empty one is stretched to one byte over the limit.
  // This row's make is therefore not called, and its empty lambda just fills the field.
  if (std::string(GetParam().name) == "huge") {
    std::ofstream(bad).close();
    fs::resize_file(bad, app::kMaxSceneBytes + 1);
  } else {
    std::ofstream(bad) << GetParam().make(text);
  }
  json before = app::captureScene(g.world);
  size_t objects = g.world.objectCount();
  EXPECT_FALSE(app::loadScene(g.world, bad, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  // The capture is compared before the next frame moves anything. The object count waits until
  // after that frame, when objects marked as destroyed have had a chance to go.
  EXPECT_EQ(app::captureScene(g.world), before) << "every field of every object as it was";
  g.frames(1);
  EXPECT_EQ(g.world.objectCount(), objects) << "nothing built aside is left over";
}

const BadFile kBadFiles[] = {
    {"corrupt", [](const std::string&) { return std::string("{\"game\": st\x01ckbox"); },
     "not JSON"},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "not JSON"},
    {"newer",
     [](const std::string& good) { return patched(good, [](json& d) { d["version"] = 99; }); },
     "newer version"},
    {"foreign", [](const std::string&) { return std::string("{\"androidStoreLink\": \"x\"}"); },
     "not a Stickbox scene"},
    {"wrongType",
     [](const std::string& good) {
       // A number stands where the list of components belongs, so the reader has to check the kind
       // of value before walking it.
       return patched(good, [](json& d) { d["objects"][0]["parts"][0]["components"] = 7; });
     },
     "not a list"},
    {"wrongField",
     [](const std::string& good) {
       return patched(good, [](json& d) {
         // Components are told apart by "type" and not by position, so the stick component is
         // searched for before its health becomes a text.
         for (json& c : d["objects"][0]["parts"][0]["components"])
           if (c["type"] == "stick") c["fields"]["health"] = "lots";
       });
     },
     "health"},
    {"unknownTemplate",
     [](const std::string& good) {
       // The second object is spoiled and the first left good, so the refusal comes with a good
       // object ahead of it, and nothing of that one may stay behind.
       return patched(good, [](json& d) { d["objects"][1]["template"] = "Dragon"; });
     },
     "no template 'Dragon'"},
    {"badClock",
     [](const std::string& good) {
       return patched(good, [](json& d) { d["world"]["fixedDeltaTime"] = 0; });
     },
     "fixedDeltaTime"},
    {"noBackground",
     [](const std::string& good) {
       return patched(good, [](json& d) { d["world"]["display"]["globalBG"] = 7; });
     },
     "globalBG"},
    {"huge", [](const std::string&) { return std::string(); }, "too large"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadSceneFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           return std::string(info.param.name);
                         });

TEST(SceneSave, ASaveInterruptedBeforeTheRenameLeavesTheOldSaveReadable) {
  GameWorld g;
  busyScene(g);
  fs::path file = scratch("interrupted.json");
  std::string error;
  ASSERT_TRUE(app::saveScene(g.world, file, error));
  fs::path temp;
  // Does the first half of a save, writing the temporary file without the rename, and hands its
  // path back in temp. The text breaks off inside a key, as if the program had stopped there.
  ASSERT_TRUE(app::writeSceneTemporary(file, "{\"game\": \"stickbox\", \"ki", temp, error));
  EXPECT_TRUE(fs::exists(temp));
  GameWorld other;
  EXPECT_TRUE(app::loadScene(other.world, file, error)) << error;
  other.frames(1);
  EXPECT_NE(other.find("puska1(Clone)"), nullptr);
  ASSERT_TRUE(app::saveScene(g.world, file, error)) << "a later save goes over the leftover";
  // The finished save moves the temporary file onto the real name, so nothing is left at the old
  // path.
  EXPECT_FALSE(fs::exists(temp));
}

}  // namespace

namespace {

// What a behaviour keeps in a waiting routine comes back through its onRestored().
TEST(SceneSnapshot, AHotPlateBroughtBackWhileCoolingCoolsAgain) {
  GameWorld a;
  a.frames(2);
  auto* plate = spawn(a, "ringla1", {-12, 0})->get<Ringla>();
  stick& man = a.stickOf(a.find("Stick(Clone)"));
  // The torso's collider is handed to the plate directly, with no need to wait for a contact;
  // ready turning false shows that the plate has gone off.
  plate->onTriggerStay(*stickman::part(&man.object(), stickman::kTorso)->get<host::Collider>());
  ASSERT_FALSE(plate->ready);
  GameWorld b;
  b.frames(1);
  std::string error;
  // The scene goes from one world to the other as a document in memory, with no file between.
  ASSERT_TRUE(app::restoreScene(b.world, app::captureScene(a.world), error)) << error;
  auto* back = b.find("ringla1(Clone)")->get<Ringla>();
  EXPECT_FALSE(back->ready);
  // The harm already done comes over with the man and must not be done a second time by the
  // restored plate.
  EXPECT_EQ(b.stickOf(b.find("Stick(Clone)")).health, man.health);
  b.seconds(0.5f);
  EXPECT_TRUE(back->ready);
}

}  // namespace

namespace {

// Undo and save in one frame: the save sees the scene as it is, not also the copies the undo is
// building aside for the end of the frame.
TEST(SceneSnapshot, ASaveInTheFrameOfAnUndoSavesTheSceneOnce) {
  fs::path home = scratch("data");
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  GameWorld g;
  history(g);
  g.frames(2);
  g.clickControl("slot:puska2");
  g.world.input().keyEvent({"z", true, false});
  // Both keys are queued before the one frame that follows, so the undo and the save are handled
  // in the same frame.
  g.world.input().keyEvent({"s", true, false});
  g.frames(1);
  EXPECT_EQ(g.find("puska2(Clone)"), nullptr) << "undone";
  std::string error;
  std::optional<fs::path> quick = app::slotFile("quick", error);
  ASSERT_TRUE(quick && fs::exists(*quick)) << error;
  std::optional<json> saved = app::readSceneFile(*quick, error);
  ASSERT_TRUE(saved) << error;
  size_t sticks = 0;
  // Each comparison adds 1 or 0. Counting by template shows a doubled scene as 2, even though both
  // copies would have the same name.
  for (const json& o : (*saved)["objects"]) sticks += o["template"] == "Stick";
  EXPECT_EQ(sticks, 1u) << "one Stick(Clone), not the old one and its copy";
  EXPECT_FALSE(app::slotFile("../up", error)) << "slot names cannot climb";
}

}  // namespace
