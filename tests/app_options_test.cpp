/*
 * Checks how command-line words become an `Options` value or a refusal. Each test hands its words
 * to the local `parse` helper, which builds an argument array and calls `app::parseOptions`. The
 * result is then read either as a filled optional or as an empty one with a message in `error`.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "stickbox");
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, so the program name goes in first: a later
  // insert would move the strings and leave the pointers dangling.
  for (auto& a : args) argv.push_back(a.data());
  error.clear();
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  auto o = parse(
      {"--width", "800", "--height", "600", "--dpi", "420", "--fullscreen", "--platform", "ios",
       "--seed", "42", "--headless", "--script", "-", "--settings", "s.json", "--shots", "out"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->dpi, 420);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->platform, host::Platform::ios);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "-");
  EXPECT_EQ(o->settings, "s.json");
  EXPECT_EQ(o->shotsFolder, "out");
  EXPECT_TRUE(parse({"--help"}, error)->help);
  EXPECT_FALSE(parse({}, error)->headless);
  // Zero means no density was given. It cannot be confused with a typed value, since `--dpi 0` is
  // refused below.
  EXPECT_EQ(parse({}, error)->dpi, 0) << "the display is asked";
}

TEST(CommandLine, PhonesPlayLandscapeWhicheverWayTheyAreHeld) {
  struct Case {
    const char* platform;
    int w, h;
  } cases[] = {{"android", 2340, 1080},
               {"ios", 2340, 1080},
               {"desktop", 1080, 2340},
               {"editor", 1080, 2340}};
  // Each case asks for the same upright 1080x2340: android and ios swap it to 2340x1080, while
  // desktop and editor keep it.
  for (const Case& c : cases) {
    std::string error;
    auto o = parse({"--platform", c.platform, "--width", "1080", "--height", "2340"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, c.w) << c.platform;
    EXPECT_EQ(o->height, c.h) << c.platform;
  }
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // A number must be used up whole, so `12x` fails despite its leading digits, and an option at
  // the end of the line lacks its value.
  const std::vector<std::vector<std::string>> bad = {
      {"--width"},         {"--width", "wide"},       {"--width", "0"},
      {"--height", "12x"}, {"--platform", "windows"}, {"--seed", "-1"},
      {"--script"},        {"--frobnicate"},          {"--dpi", "0"},
      {"--dpi", "4.5k"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
