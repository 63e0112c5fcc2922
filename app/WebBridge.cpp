#include "app/WebBridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/codec/InputError.h"
#include "app/save/AutoSave.h"
#include "app/script/ScriptDriver.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"

namespace {
host::World* live = nullptr;
std::string answer;  // kept until the next call: the page copies it out at once
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* stickbox_run(const char* script) {
  std::ostringstream out, err;
  if (live) app::runScriptText(*live, script, out, err);
  answer = out.str() + err.str();
  return answer.c_str();
}

// The page calls this as it is hidden or goes away: the scene is kept for the next visit.
EMSCRIPTEN_KEEPALIVE void stickbox_autosave() {
  std::string error;
  if (live && !app::autoSave(*live, error)) std::fprintf(stderr, "stickbox: %s\n", error.c_str());
}

EMSCRIPTEN_KEEPALIVE const char* stickbox_screen_point(const char* point) {
  std::ostringstream out;
  try {
    auto command = app::ScriptParser::parseLine(std::string("pointer-screen move ") + point, 1);
    if (!live || !command) throw app::InputError("no point");
    app::ScriptRunner runner(*live, out, {});
    host::Vec2 at = runner.screenPoint(command->point);
    answer = "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
  } catch (const std::exception&) {
    answer = "null";
  }
  return answer.c_str();
}
}

namespace app {
void setWebWorld(host::World* world) { live = world; }
}  // namespace app

#else

namespace app {
void setWebWorld(host::World*) {}
}  // namespace app

#endif
