/*
 * Checks how script text becomes commands, from single words up to whole scripts.
 * ScriptParser::tokens splits one line into words, parseLine builds one command from a line, and
 * parseText does so for a whole text while keeping count of its lines. The first tests read the
 * fields of the parsed commands directly. The table of bad lines goes through runScript instead,
 * to show that a parse error reaches the user with its line number and keeps the world from
 * advancing.
 */
#include <gtest/gtest.h>

#include "app/codec/InputError.h"
#include "app/script/ScriptParser.h"
#include "tests/support/ParamName.h"
#include "tests/support/script_fixture.h"

using app::CommandKind;
using app::ScriptParser;

TEST(ScriptParser, WordsKeepQuotedSpacesAndStopAtAComment) {
  // A # starts a comment only at the beginning of a word. The one right after a closing quote is
  // an index and the one inside quotes is plain text, so just the last one here ends the line.
  // Quotes stay in the words, so later steps can tell "7" from 7.
  auto w = ScriptParser::tokens(R"(expect "Delete all"#1/0.active == "a # b"  # note)");
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0], "expect");
  EXPECT_EQ(w[1], R"("Delete all"#1/0.active)");
  EXPECT_EQ(w[3], R"("a # b")");
  EXPECT_TRUE(ScriptParser::tokens("   # only a comment").empty());
}

TEST(ScriptParser, ReadsEveryCommand) {
  auto cs = ScriptParser::parseText(
      "# a demo\n"
      "\n"
      "frames 10\n"
      "dt 0.02\n"
      "click slot:Stick\n"
      "pointer down @Stick(Clone)/4/0 0.5 -1\n"
      "pointer-screen up 100 200\n"
      "touch end 2 @\"Box A\"\n"
      "spawn Stick @crate#1 1 2 45\n"
      "spawn Stick 3 4 90\n"
      "set display.move true\n"
      "expect camera.size ~ 5\n"
      "dump\n"
      "screenshot \"shot one.png\"\n"
      "screen 1080 2340 420\n");
  ASSERT_EQ(cs.size(), 13u);
  EXPECT_EQ(cs[0].kind, CommandKind::frames);
  EXPECT_EQ(cs[0].count, 10);
  EXPECT_EQ(cs[0].line, 3);
  EXPECT_FLOAT_EQ(cs[1].seconds, 0.02f);
  EXPECT_EQ(cs[2].path.steps[0].name, "slot:Stick");
  const auto& down = cs[3];
  // With @ the point comes from an object, and xy then holds the offset from it rather than a
  // position.
  EXPECT_TRUE(down.point.fromPath);
  ASSERT_EQ(down.point.path.steps.size(), 3u);
  // A bare number between slashes picks a child by its position instead of by name.
  EXPECT_TRUE(down.point.path.steps[1].byIndex);
  EXPECT_EQ(down.point.path.steps[1].index, 4u);
  EXPECT_FLOAT_EQ(down.point.xy.y, -1);
  EXPECT_EQ(cs[4].kind, CommandKind::pointerScreen);
  EXPECT_EQ(cs[5].touchId, 2);
  EXPECT_EQ(cs[5].point.path.steps[0].name, "Box A");
  // The first two numbers after the object are the offset and the third is the angle. The #1 ends
  // up in k of the path step.
  EXPECT_EQ(cs[6].point.path.steps[0].k, 1u);
  EXPECT_FLOAT_EQ(cs[6].point.xy.x, 1);
  EXPECT_FLOAT_EQ(cs[6].angle, 45);
  EXPECT_FLOAT_EQ(cs[7].angle, 90);
  // The word display, when properties follow it, starts at the main camera and also stays as the
  // first property. It is not looked up as an object name.
  EXPECT_EQ(cs[8].path.start, app::ScriptPath::Start::mainCamera);
  EXPECT_EQ(cs[8].path.props, (std::vector<std::string>{"display", "move"}));
  EXPECT_EQ(cs[8].value, true);
  EXPECT_EQ(cs[9].op, app::CompareOp::near);
  EXPECT_FALSE(cs[10].hasPath);
  EXPECT_EQ(cs[11].file, "shot one.png");
  // The screen command reuses fields: point.xy carries width and height, and seconds carries the
  // dots figure, not a time.
  EXPECT_EQ(cs[12].point.xy, (host::Vec2{1080, 2340}));
  EXPECT_FLOAT_EQ(cs[12].seconds, 420);
}

TEST(ScriptParser, SpawnAtAnObjectTellsTheAngleFromTheOffset) {
  // After @object a lone number is the angle, while two numbers are an offset. So "30" turns the
  // copy by 30 at the object's own place, and "30 2" moves it by (30, 2) with angle 0.
  auto angle = ScriptParser::parseLine("spawn Ball @crate 30", 1);
  EXPECT_FLOAT_EQ(angle->angle, 30);
  EXPECT_FLOAT_EQ(angle->point.xy.x, 0);
  auto offset = ScriptParser::parseLine("spawn Ball @crate 30 2", 1);
  EXPECT_FLOAT_EQ(offset->angle, 0);
  EXPECT_FLOAT_EQ(offset->point.xy.y, 2);
}

// One faulty line and a piece of the message it must cause. Only a part is compared, so the rest
// of the wording may change.
struct BadLine {
  const char* line;
  const char* says;
};

class ScriptBadLine : public testing::TestWithParam<BadLine> {};

// Each bad line stops the run before anything runs: line number, a plain message, exit 2,
// and still the summary.
TEST_P(ScriptBadLine, StopsWithItsLineNumber) {
  game_test::ScriptFixture fx;
  auto r = game_test::runScript(
      fx.world, std::string("frames 1\n# fine so far\n\n") + GetParam().line + "\nframes 5\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("line 4: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  // The valid "frames 1" comes before the fault and still must not run, because the whole text is
  // parsed first.
  EXPECT_EQ(r.summary()["frames"], 0);
}

// Several rows share a command but break it in different ways, so each check needs its own
// message: "frames 1.5" is not whole, "frames -2" is negative, and "frames 1 2" has a word too
// many. Where a number has limits, the message names them.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"frames", "usage: frames N"},
        BadLine{"frames 1.5", "whole number"}, BadLine{"frames -2", "negative"},
        BadLine{"frames 1 2", "usage: frames N"}, BadLine{"dt 0", "above 0"},
        BadLine{"dt fast", "must be a number"}, BadLine{"click", "usage: click NAME"},
        BadLine{"click Go.active", "must name an object"},
        BadLine{"pointer press 1 2", "down, move, up, right-down or right-up"},
        BadLine{"pointer down 1", "usage: pointer"},
        BadLine{"pointer down @Go 1", "usage: pointer"},
        BadLine{"pointer-screen up 1 2 3", "usage: pointer-screen"},
        BadLine{"touch tap 0 1 2", "begin, move, end or cancel"},
        BadLine{"touch begin one 1 2", "touch id"}, BadLine{"spawn Ball", "usage: spawn"},
        BadLine{"spawn Ball 1 2 3 4", "usage: spawn"},
        BadLine{"set Ball.active", "usage: set PATH VALUE"},
        BadLine{"set Ball true", "names an object"},
        BadLine{"set Ball.active maybe", "value must be"},
        BadLine{"expect Ball.active === true", "comparison must be"},
        BadLine{"expect Ball.name < \"a\"", "compares numbers only"},
        BadLine{"expect \"Box A.exists == true", "quote that is not closed"},
        BadLine{"expect Ball..x == 1", "empty property"},
        BadLine{"expect Ball#x.active == true", "'#' needs a number"},
        BadLine{"expect Ball/.active == true", "empty step"},
        BadLine{"dump Ball Go", "usage: dump"}, BadLine{"screenshot", "usage: screenshot"},
        BadLine{"screen 1080", "usage: screen"}, BadLine{"screen 0 720", "16 to 16384"},
        BadLine{"screen 1280 720 5", "20 to 2000 dots"}),
    [](const testing::TestParamInfo<BadLine>& row) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the raw script
      // text cannot be used as it stands.
      return game_test::fromText(std::string(row.param.line) + " says " + row.param.says);
    });
