/*
 * Checks the paths by which scripts name objects and their properties. parseScriptPath splits a
 * path into steps through the object tree and a list of properties, without needing a world. The
 * other tests resolve paths through expect, set, click, spawn and pointer on the fixture scene.
 * They show the line between a question about something missing, which .exists answers with false,
 * and the use of something missing, which stops the script.
 */
#include <gtest/gtest.h>

#include "app/codec/InputError.h"
#include "app/script/ScriptPath.h"
#include "tests/support/ParamName.h"
#include "tests/support/script_fixture.h"

using game_test::runScript;
using game_test::ScriptFixture;

TEST(ScriptPaths, ParseNamesIndicesAndProperties) {
  auto p = app::parseScriptPath(R"("Box A"#2/arm#1/0/"7".position.x)");
  ASSERT_EQ(p.steps.size(), 4u);
  EXPECT_EQ(p.steps[0].name, "Box A");
  // k is the number after #, counted from 0 among objects of the same name, so 2 means the third
  // "Box A".
  EXPECT_EQ(p.steps[0].k, 2u);
  EXPECT_EQ(p.steps[1].name, "arm");
  EXPECT_EQ(p.steps[1].k, 1u);
  EXPECT_TRUE(p.steps[2].byIndex);
  EXPECT_FALSE(p.steps[3].byIndex);  // a quoted number is a name
  EXPECT_EQ(p.props, (std::vector<std::string>{"position", "x"}));
  EXPECT_EQ(app::parseScriptPath("camera.size").start, app::ScriptPath::Start::mainCamera);
  // Without a property behind it, camera is an ordinary object name; only "camera." with a
  // property starts at the main camera.
  EXPECT_EQ(app::parseScriptPath("camera").start, app::ScriptPath::Start::named);
  // A child step cannot follow a property, so the parser refuses this path before any world is
  // involved.
  EXPECT_THROW(app::parseScriptPath("display.x/0"), app::InputError);
}

// Every row must hold on the fixture scene.
TEST(ScriptPaths, ReadTheFixture) {
  ScriptFixture fx;
  // The box has two children called arm, so arm#1 and the bare index 1 reach the same object and
  // arm#2 is absent. Absent steps, objects and components can all be asked for with .exists and
  // give false. Object references compare by name, and an image without a picture equals none.
  auto r = runScript(fx.world, R"(
    expect "Box A".position.y ~ 2
    expect "Box A"/0.name == "arm"
    expect "Box A"/arm#1/hand.position.x ~ -1.5
    expect "Box A"/1/0.parent == "arm"
    expect "Box A"/arm#2.exists == false
    expect "Box A"/7.exists == false
    expect nobody.exists == false
    expect crate#1.position.x ~ 5
    expect crate#2.exists == false
    expect Ball.active == false
    expect "Box A".ScriptProbe.target == "crate"
    expect "Box A".ScriptProbe.items.count == 2
    expect "Box A".ScriptProbe.items.1 == "crate"
    expect "Box A".ScriptProbe.aim.x == 0
    expect "Box A".ScriptProbe.label == "hello"
    expect "Box A"/arm.hinge.connected == "Box A"
    expect "Box A"/arm.hinge.motor == false
    expect "Box A".sprite.picture == "dot"
    expect "Box A".sprite.enabled == true
    expect "Box A".collider.enabled == true
    expect "Box A".rigidbody.freezeRotation == false
    expect "Box A".line.exists == false
    expect "Box A".distance.exists == false
    expect "Box A".rigidbody.exists == true
    expect Canvas/Go.image.color.a == 1
    expect Canvas/Go.image.picture == none
    expect "Main Camera".camera.size == 5
    expect camera.size == 5
    expect crate.velocity.x == 0
  )");
  EXPECT_EQ(r.status, 0) << r.err << r.lines.front();
  // Matches the 29 rows above and must change with them. It catches rows that were skipped without
  // failing.
  EXPECT_EQ(r.summary()["expectations"], 29);
}

TEST(ScriptPaths, DestroyedObjectsStopExistingAndTheNextOneTakesTheName) {
  ScriptFixture fx;
  fx.world.destroy(fx.world.find("crate"));
  // One step passes before the script runs, so the checks describe the scene a frame after the
  // destroy call.
  fx.world.step(1.0f / 60);
  // The index is worked out from the living objects at each lookup. With the first crate gone, the
  // one at x = 5 answers to plain crate and crate#1 is free. References to the destroyed crate
  // read as none, while the list keeps its length of 2 with emptied items.
  auto r = runScript(fx.world, R"(
    expect crate.position.x ~ 5
    expect crate#1.exists == false
    expect "Box A".ScriptProbe.target == none
    expect "Box A".ScriptProbe.items.count == 2
    expect "Box A".ScriptProbe.items.0 == none
  )");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A line that parses well but cannot be carried out on the fixture scene, with a part of the
// message it must give.
struct MissingPath {
  const char* line;
  const char* says;
};

class ScriptMissingPath : public testing::TestWithParam<MissingPath> {};

// A path that names nothing is an error of the script (exit 2), not a failed expectation.
TEST_P(ScriptMissingPath, StopsTheRun) {
  ScriptFixture fx;
  auto r = runScript(fx.world, std::string("frames 2\n") + GetParam().line + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("line 2: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  // The two frames before the bad line have run, since the fault shows only when the path is
  // resolved. A line that cannot be parsed would have left this at 0.
  EXPECT_EQ(r.summary()["frames"], 2);
}

// The rows go from objects that are not there, through missing components, fields and items, to
// values that do not fit. The velocity row reports a missing rigidbody because an object's
// velocity belongs to that component. The index 5 fails because the list has two items.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScriptMissingPath,
    testing::Values(MissingPath{"expect nobody.active == true", "no such object"},
                    MissingPath{"expect \"Box A\".hinge.motor == true", "has no hinge"},
                    MissingPath{"expect \"Box A\".rigidbody.spin == 1", "no field 'spin'"},
                    MissingPath{"expect \"Box A\".position.w == 1", "no item 'w'"},
                    MissingPath{"expect \"Box A\".ScriptProbe.items.5 == 1", "no item '5'"},
                    MissingPath{"expect Canvas.velocity.x == 0", "has no rigidbody"},
                    MissingPath{"set \"Box A\".id 4", "cannot be set"},
                    MissingPath{"set \"Box A\".ScriptProbe.items.count 1", "count cannot be set"},
                    MissingPath{"set \"Box A\".ScriptProbe.count 1.5", "whole number"},
                    MissingPath{"set \"Box A\".ScriptProbe.aim 1", "takes 2 numbers"},
                    MissingPath{"set \"Box A\".sprite.picture \"nothing\"", "no picture"},
                    MissingPath{"set \"Box A\".ScriptProbe.target \"nobody\"", "no object"},
                    MissingPath{"click \"Box A\"", "not a control shown"},
                    MissingPath{"spawn nothing 1 2", "no object 'nothing'"},
                    MissingPath{"pointer down @nobody", "no object 'nobody'"}),
    [](const testing::TestParamInfo<MissingPath>& row) {
      return game_test::fromText(row.param.line);
    });
