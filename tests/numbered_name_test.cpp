// "name#k" is read one way by the driver's paths and by the saves.
#include <gtest/gtest.h>

#include "app/codec/InputError.h"
#include "app/codec/NumberedName.h"
#include "app/script/ScriptPath.h"

namespace {

// Checks how a "name#k" text is split and put together, and that script paths take the same range
// of numbers. Where splitting keeps a bad number as part of the name, the script path throws an
// InputError instead.
struct Split {
  const char* text;
  const char* name;
  size_t k;
};

TEST(NumberedName, SplitsAtTheLastHashOnlyBeforeOneToNineDigits) {
  const Split cases[] = {
      {"hinge", "hinge", 0},
      {"hinge#1", "hinge", 1},
      {"Stick#999999999", "Stick", 999999999},
      {"Stick#1000000000", "Stick#1000000000", 0},  // ten digits: a name of its own
      {"a#b#2", "a#b", 2},
      {"a#", "a#", 0},
      {"a#2x", "a#2x", 0},
      {"#4", "", 4},
  };
  for (const Split& c : cases) {
    auto [name, k] = app::splitNumbered(c.text);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(k, c.k) << c.text;
  }
  // Number 0 is written without a suffix, just as a plain name splits to 0.
  EXPECT_EQ(app::numbered("hinge", 0), "hinge");
  EXPECT_EQ(app::numbered("hinge", 3), "hinge#3");
}

TEST(NumberedName, TheDriverTakesTheSameNumbersAndSaysWhyOthersFail) {
  EXPECT_EQ(app::parseScriptPath("Stick#999999999").steps.at(0).k, 999999999u);
  try {
    app::parseScriptPath("Stick#1000000000");
    // Reached only if nothing was thrown; the catch is there to read the message, which must name
    // the limit.
    FAIL() << "a ten-digit number was taken";
  } catch (const app::InputError& e) {
    EXPECT_NE(std::string(e.what()).find("up to 999999999"), std::string::npos) << e.what();
  }
  EXPECT_THROW(app::parseScriptPath("Stick#"), app::InputError);
}

}  // namespace
