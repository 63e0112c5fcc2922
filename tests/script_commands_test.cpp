/*
 * Runs scripts against ScriptFixture's small scene and checks each command from the outside. A
 * script goes through runScript, which hands back an exit status, the error text and the output
 * lines, the last of them the summary. The tests then compare that result with the world and with
 * the fixture's probe behaviour, which records the input that reached it. Exit status 0 means all
 * expectations held, 1 that some failed and 2 that the script itself was at fault. The last test
 * feeds a stream instead, where each line runs before the next is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/ui/Input.h"
#include "tests/support/ParamName.h"
#include "tests/support/script_fixture.h"

using json = nlohmann::ordered_json;
using game_test::runScript;
using game_test::ScriptFixture;

TEST(ScriptCommands, FramesAndFrameTime) {
  ScriptFixture fx;
  // The first 30 frames use the default step of 1/60 s and give 0.5 s; dt changes only the frames
  // after it, so two more add 0.06 s.
  auto r = runScript(fx.world, "frames 30\ndt 0.03\nframes 2\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.summary(), (json{{"frames", 32}, {"expectations", 0}, {"failed", 0}}));
  EXPECT_NEAR(fx.world.time().time, 0.5 + 0.06, 1e-4);
  EXPECT_EQ(fx.probe->count, 3);
}

TEST(ScriptCommands, ClickTapsTheControlSoItsHandlerRuns) {
  ScriptFixture fx;
  auto r = runScript(fx.world, "click Canvas/Go\nexpect \"Box A\".ScriptProbe.hits == 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The script has no frames command, so both frames come from click itself. This lets the next
  // line read the handler's effect at once.
  EXPECT_EQ(r.summary()["frames"], 2);
  EXPECT_EQ(fx.probe->downs, 1);
  EXPECT_EQ(fx.probe->ups, 1);
}

TEST(ScriptCommands, PointerAtWorldPointsObjectsAndScreenPixels) {
  ScriptFixture fx;
  // Coordinates after pointer are world units, those after pointer-screen are pixels, and @ takes
  // an object's place with an optional offset. The world release and the next screen press happen
  // with no frame between them, yet both must reach the probe: two downs and one up after that
  // frame.
  auto r = runScript(fx.world, R"(
    pointer move @crate#1 0.25 0
    frames 1
    pointer down 1.5 -2
    frames 1
    expect "Box A".ScriptProbe.downAt.x ~ 1.5
    expect "Box A".ScriptProbe.downAt.y ~ -2
    pointer up 1.5 -2
    pointer-screen down 640 360
    frames 1
    expect "Box A".ScriptProbe.downs == 2
    expect "Box A".ScriptProbe.ups == 1
    pointer-screen up 640 360
    frames 1
    pointer-screen down @Canvas/Go
    frames 1
    pointer-screen up @Canvas/Go
    frames 1
    expect "Box A".ScriptProbe.hits == 1
  )");
  // The summary is the last line, so the first line is a failure report only when there is more
  // than one.
  EXPECT_EQ(r.status, 0) << r.err << (r.lines.size() > 1 ? r.lines[0].dump() : "");
  // The pointer stays where the last command put it, at the centre of Canvas/Go, which is pixel
  // 1180 across.
  EXPECT_EQ(fx.world.input().mousePosition().x, 1280 - 100);
}

TEST(ScriptCommands, PointerOverABodyReachesItsBehaviours) {
  ScriptFixture fx;
  auto r = runScript(fx.world, "pointer move @\"Box A\"\nframes 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx.probe->enters, 1);
}

TEST(ScriptCommands, TouchesGoThroughTheirPhases) {
  ScriptFixture fx;
  // The probe stores the phase as a number: 0 after begin, 1 after move, 3 after end. The move is
  // given as an offset from the crate, which stands at (3, 0.5), so -1 and 0.5 lead to the world
  // point (2, 1). All three commands carry the id 3, which ties them to one touch.
  auto r = runScript(fx.world, R"(
    touch begin 3 2 1
    frames 1
    expect "Box A".ScriptProbe.touchPhase == 0
    expect "Box A".ScriptProbe.touchAt.x ~ 2
    touch move 3 @crate -1 0.5
    frames 1
    expect "Box A".ScriptProbe.touchPhase == 1
    expect "Box A".ScriptProbe.touchAt.x ~ 2
    expect "Box A".ScriptProbe.touchAt.y ~ 1
    touch end 3 0 0
    frames 1
    expect "Box A".ScriptProbe.touchPhase == 3
  )");
  EXPECT_EQ(r.status, 0) << r.err << (r.lines.size() > 1 ? r.lines[0].dump() : "");
}

TEST(ScriptCommands, SpawnCopiesAndActivatesATemplate) {
  ScriptFixture fx;
  // Ball is an inactive template, and it must stay so while its copies are active. Both copies get
  // the same name, and #1 picks the second because counting starts at 0. That copy was placed 1
  // above the crate's height of 0.5, hence 1.5. The last row lets the first copy fall from its
  // starting height of 3.
  auto r = runScript(fx.world, R"(
    spawn Ball 2 3 45
    spawn Ball @crate 0 1
    expect Ball(Clone).active == true
    expect Ball(Clone).position.x ~ 2
    expect Ball(Clone).rotation ~ 45
    expect Ball(Clone)#1.position.y ~ 1.5
    expect Ball.active == false
    frames 30
    expect Ball(Clone).position.y < 3
  )");
  EXPECT_EQ(r.status, 0) << r.err << (r.lines.size() > 1 ? r.lines[0].dump() : "");
}

// One row of the round trip. Both members are pasted into the script as they are, so names with
// spaces and text values must bring their own quotes.
struct RoundTrip {
  const char* path;
  const char* value;
};

class ScriptRoundTrip : public testing::TestWithParam<RoundTrip> {};

// What `set` writes, `expect` reads back.
TEST_P(ScriptRoundTrip, SetThenExpect) {
  ScriptFixture fx;
  std::string p = GetParam().path, v = GetParam().value;
  // No frame runs between the two commands, so the value is read back before the simulation can
  // change it. That matters for rows such as velocity and position.
  auto r = runScript(fx.world, "set " + p + " " + v + "\nexpect " + p + " == " + v + "\n");
  EXPECT_EQ(r.status, 0) << r.err << r.lines.front();
}

// The rows cover numbers, booleans, text, vector parts, list items and object references. An
// unquoted none clears a reference or a picture, while a quoted word names one. The speed row uses
// 0.1, which has no exact binary form but must still compare equal with ==.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScriptRoundTrip,
    testing::Values(RoundTrip{"\"Box A\".position.x", "4.25"}, RoundTrip{"crate#1.position.z", "2"},
                    RoundTrip{"\"Box A\".rotation", "30"}, RoundTrip{"\"Box A\".scale.y", "2"},
                    RoundTrip{"\"Box A\".active", "false"}, RoundTrip{"\"Box A\".tag", "\"telo1\""},
                    RoundTrip{"\"Box A\".velocity.x", "3"},
                    RoundTrip{"\"Box A\".rigidbody.velocity.y", "-2"},
                    RoundTrip{"\"Box A\".rigidbody.angularVelocity", "90"},
                    RoundTrip{"\"Box A\".rigidbody.freezeRotation", "true"},
                    RoundTrip{"\"Box A\".rigidbody.mass", "2.5"},
                    RoundTrip{"\"Box A\".collider.enabled", "false"},
                    RoundTrip{"\"Box A\".sprite.picture", "\"ring\""},
                    RoundTrip{"\"Box A\".sprite.picture", "none"},
                    RoundTrip{"\"Box A\".sprite.color.g", "0.5"},
                    RoundTrip{"\"Box A\"/arm.hinge.motor", "true"},
                    RoundTrip{"\"Box A\"/arm.hinge.motorSpeed", "-120"},
                    RoundTrip{"\"Box A\"/arm.hinge.connected", "\"crate\""},
                    RoundTrip{"\"Box A\"/arm.hinge.connected", "none"},
                    RoundTrip{"Canvas/Go.image.color.a", "0.25"}, RoundTrip{"camera.size", "7.5"},
                    RoundTrip{"\"Box A\".ScriptProbe.count", "12"},
                    RoundTrip{"\"Box A\".ScriptProbe.speed", "0.1"},
                    RoundTrip{"\"Box A\".ScriptProbe.flag", "true"},
                    RoundTrip{"\"Box A\".ScriptProbe.label", "\"two words\""},
                    RoundTrip{"\"Box A\".ScriptProbe.aim.y", "-7"},
                    RoundTrip{"\"Box A\".ScriptProbe.target", "\"Box A\""},
                    RoundTrip{"\"Box A\".ScriptProbe.target", "none"},
                    RoundTrip{"\"Box A\".ScriptProbe.items.0", "\"ground\""}),
    [](const testing::TestParamInfo<RoundTrip>& row) {
      // Test names must be unique within a suite. Several paths, such as sprite.picture and
      // hinge.connected, occur in two rows, so the value has to be part of the name.
      return game_test::fromText(std::string(row.param.path) + " " + row.param.value);
    });

TEST(ScriptCommands, SetReachesTheRunningGame) {
  ScriptFixture fx;
  auto r = runScript(fx.world, R"(
    set "Box A".ScriptProbe.target crate#1
    set "Box A"/arm.hinge.connected "crate"
    set crate#1.collider.enabled false
    set "Box A".rigidbody.freezeRotation true
  )");
  EXPECT_EQ(r.status, 2);  // crate#1 unquoted is no value
  r = runScript(fx.world, R"(
    set "Box A".ScriptProbe.target "crate#1"
    set "Box A"/arm.hinge.connected "crate"
    set crate#1.collider.enabled false
    set "Box A".rigidbody.freezeRotation true
  )");
  ASSERT_EQ(r.status, 0) << r.err;
  // The index works inside the quotes of a value too: "crate#1" resolves to the second crate, not
  // to an object with that literal name.
  EXPECT_EQ(fx.probe->target.get(), fx.world.find("crate", 1));
  auto* hinge = fx.world.find("arm")->get<host::HingeJoint>();
  EXPECT_EQ(hinge->connectedObject(), fx.world.find("crate"));
  EXPECT_TRUE(hinge->isJoined());
  EXPECT_FALSE(fx.world.find("crate", 1)->get<host::Collider>()->enabled());
  // Asks the Box2D body itself, so a set that changed only the component's own field would not
  // pass.
  EXPECT_TRUE(fx.box->get<host::Rigidbody>()->body()->IsFixedRotation());
}

TEST(ScriptCommands, FailedExpectationsSayWhatTheyFoundAndExitOne) {
  ScriptFixture fx;
  auto r = runScript(fx.world, R"(
    expect "Box A".position.y > 5
    expect "Box A".ScriptProbe.label == "bye"
    expect "Box A".ScriptProbe.speed ~ 1.5004
    expect "Box A".ScriptProbe.speed ~ 1.502
    expect "Box A".ScriptProbe.label != none
    expect "Box A".ScriptProbe.flag < 1
  )");
  EXPECT_EQ(r.status, 1);
  // Four failure reports and the summary; expectations that hold print nothing.
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.lines[0],
            (json{{"line", 2}, {"failed", "expect \"Box A\".position.y > 5"}, {"found", 2}}));
  EXPECT_EQ(r.lines[1]["found"], "hello");
  EXPECT_EQ(r.lines[2]["line"], 5);
  // Ordering a boolean against a number is a failed expectation that reports the boolean, not an
  // error that stops the script.
  EXPECT_EQ(r.lines[3]["found"], false);
  EXPECT_EQ(r.summary(), (json{{"frames", 0}, {"expectations", 6}, {"failed", 4}}));
}

TEST(ScriptCommands, DumpsTheSceneAnObjectAndAValue) {
  ScriptFixture fx;
  auto r = runScript(
      fx.world, "dump\ndump \"Box A\"\ndump \"Box A\".ScriptProbe.aim\ndump \"Box A\".rigidbody\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Each of the four dumps prints one line, and the summary follows.
  ASSERT_EQ(r.lines.size(), 5u);
  const json& scene = r.lines[0];
  EXPECT_EQ(scene["frame"], 0);
  EXPECT_EQ(scene["objects"].size(), fx.world.objectCount());
  const json& box = r.lines[1];
  EXPECT_EQ(box["name"], "Box A");
  EXPECT_EQ(box["position"], json::array({0, 2, 0}));
  EXPECT_EQ(box["velocity"], json::array({0, 0}));
  // Object references are written as the name of their target, so the output holds no nested copy
  // of the crate.
  EXPECT_EQ(box["behaviours"]["ScriptProbe"]["target"], "crate");
  EXPECT_EQ(box["behaviours"]["ScriptProbe"]["items"], json::array({"crate", "crate"}));
  EXPECT_EQ(box["behaviours"]["ScriptProbe"]["speed"], 1.5);
  ASSERT_EQ(box["children"].size(), 2u);
  // Both arms are children of the box, but the hand hangs under the second one, so this also
  // checks the order of the children.
  EXPECT_EQ(box["children"][1]["children"][0]["name"], "hand");
  EXPECT_EQ(box["children"][0]["parent"], box["id"]);
  for (const char* key : {"id", "tag", "active", "rotation", "scale"})
    EXPECT_TRUE(box.contains(key));
  EXPECT_EQ(r.lines[2], json::array({0, 0}));
  EXPECT_EQ(r.lines[3]["mass"], 1);
  EXPECT_TRUE(r.summary().contains("frames"));
}

TEST(ScriptCommands, ScreenshotGoesIntoTheShotsFolder) {
  ScriptFixture fx;
  // One folder per run: two builds' suites may run at once on one machine.
  auto folder = std::filesystem::temp_directory_path() /
                ("stickbox_script_shots_" + std::to_string(::getpid()));
  // Clears whatever an earlier process with the same id may have left, so the picture found below
  // must come from this run.
  std::filesystem::remove_all(folder);
  app::ScriptRunner::Config config;
  config.shotsFolder = folder.string();
  auto r = runScript(fx.world, "frames 2\nscreenshot first.png\n", config);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream png(folder / "first.png", std::ios::binary);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison skips
  // the first byte. The zeroed buffer makes a missing file fail the check instead of comparing
  // stray memory.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::filesystem::remove_all(folder);
}

TEST(ScriptCommands, StreamedScriptsRunLineByLine) {
  ScriptFixture fx;
  // The first two lines have already run when the third turns out to be unknown, so the summary
  // counts 3 frames and 1 expectation. The 100 frames after the bad line never start. A whole
  // script given to runScript would have stopped at 0 frames.
  std::istringstream in("frames 3\nexpect camera.size == 5\nbogus\nframes 100\n");
  std::ostringstream out, err;
  int status = app::runScriptStream(fx.world, in, out, err);
  EXPECT_EQ(status, 2);
  // A search with rfind from position 0 can match only at the start, so the message must begin
  // with the line number.
  EXPECT_EQ(err.str().rfind("line 3: ", 0), 0u);
  EXPECT_NE(out.str().find(R"({"frames":3,"expectations":1,"failed":0})"), std::string::npos)
      << out.str();
}
