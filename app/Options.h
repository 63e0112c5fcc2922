#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/core/Application.h"

namespace app {

/// The command line, parsed.
struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  bool network = false;  ///< scripted runs make real web requests only when asked
  int width = 1280;
  int height = 720;
  float dpi = 0;  ///< the screen's dots per inch; 0 asks the display (160 where it cannot say)
  uint64_t seed = 1;
  host::Platform platform = host::Platform::desktop;
  std::string script;       ///< file of driver commands, "-" for standard input
  std::string settings;     ///< settings file; empty uses the one shipped with the game
  std::string shotsFolder;  ///< where a headless demo writes its screenshots
  std::string load;         ///< a saved scene to start with
  std::string loadLink;     ///< a scene link to start with
};

/// Parses argv; on a bad option returns nothing and sets `error` to a plain message.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
/// Whether the game on this platform turns with the phone only between the two landscape sides.
bool landscapeOnly(host::Platform p);

}  // namespace app
