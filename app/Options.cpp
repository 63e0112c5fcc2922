/*
 * Turns the command line into an Options value, or into one error message. parseOptions() walks
 * the arguments once, left to right, and stops at the first bad one. Its small lambdas fetch and
 * check the value that follows an option, and they report trouble only through the shared error
 * string, which is tested after each option.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace app {

namespace {

// from_chars takes no leading spaces or plus sign, and p == end turns away trailing text, so "800"
// passes and "800px" does not. A number outside lo to hi is still stored in out, so callers must
// look at the result before using it.
bool parseNumber(const char* text, long long lo, long long hi, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Reading into an unsigned type lets the seed use all 64 bits and makes "-1" an error.
bool parseSeed(const char* text, uint64_t& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// The defaults in this text are written by hand and must be changed together with those in
// Options.
const char* usageText() {
  return "usage: stickbox [options]\n"
         "  --help               show this text\n"
         "  --width N            window width in pixels (default 1280)\n"
         "  --height N           window height in pixels (default 720)\n"
         "  --dpi N              the screen's density in dots per inch (default: what the display\n"
         "                       says, else 160)\n"
         "  --fullscreen         fill the screen\n"
         "  --platform NAME      run as android, ios, editor or desktop\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --headless           no window, no sound device\n"
         "  --script FILE        run driver commands from FILE (- for standard input)\n"
         "  --settings FILE      settings file (default: the one shipped with the game)\n"
         "  --shots DIR          folder for the screenshots of a scripted run\n"
         "  --load FILE          start with a saved scene instead of the default one\n"
         "  --load-link LINK     start with the scene a shared link holds\n"
         "  --network            let a scripted run make web requests (house ad)\n";
}

// The caller must pass an empty error: text already in it would make the first option look like a
// failure.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i past the value, so the loop does not read it as an option. Whatever comes next is
    // taken, even another option: "--script --headless" sets the script to "--headless".
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    auto size = [&](int& out) {
      const char* v = value();
      long long n = 0;
      if (v && !parseNumber(v, 16, 16384, n)) error = arg + " must be a number of pixels, got " + v;
      // Both tests are needed: v is null when the value is missing, and error is set when it is no
      // number from 16 to 16384. Either way the default stays.
      if (v && error.empty()) out = static_cast<int>(n);
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error instead
      // of the help.
      o.help = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--network") {
      o.network = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--width") {
      size(o.width);
    } else if (arg == "--height") {
      size(o.height);
    } else if (arg == "--dpi") {
      const char* v = value();
      long long n = 0;
      if (v && !parseNumber(v, 20, 2000, n))
        error = std::string("--dpi must be a whole number of dots per inch, 20 to 2000, got ") + v;
      if (v && error.empty()) o.dpi = static_cast<float>(n);
    } else if (arg == "--platform") {
      const char* v = value();
      if (v && !host::parsePlatform(v, o.platform))
        error = std::string("unknown platform \"") + v + "\" (android, ios, editor or desktop)";
    } else if (arg == "--seed") {
      const char* v = value();
      if (v && !parseSeed(v, o.seed))
        error = std::string("--seed must be a whole number, got ") + v;
    } else if (arg == "--script") {
      if (const char* v = value()) o.script = v;
    } else if (arg == "--settings") {
      if (const char* v = value()) o.settings = v;
    } else if (arg == "--load") {
      if (const char* v = value()) o.load = v;
    } else if (arg == "--load-link") {
      if (const char* v = value()) o.loadLink = v;
    } else if (arg == "--shots") {
      if (const char* v = value()) o.shotsFolder = v;
    } else {
      error = "unknown option " + arg;
    }
    if (!error.empty()) return std::nullopt;
  }
  // The phones play the game lying on its side, whichever way the phone is held: a tall screen
  // asked for there is the same screen turned.
  if (landscapeOnly(o.platform) && o.height > o.width) std::swap(o.width, o.height);
  // The swap waits for the end of the loop, so --platform and --height may come in either order:
  // 390 by 844 on ios becomes 844 by 390.
  return o;
}

bool landscapeOnly(host::Platform p) {
  return p == host::Platform::android || p == host::Platform::ios;
}

}  // namespace app
