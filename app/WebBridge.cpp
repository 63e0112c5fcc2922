/*
 * Lets the page's JavaScript reach the running world in the browser build. The exported functions
 * share one world pointer, set through setWebWorld, and touch no scene while it is null. Text
 * answers share one string, so each such call overwrites the answer before it. Notices to the
 * player go through the scene's time controls. In other builds setWebWorld does nothing.
 */
#include "app/WebBridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/codec/InputError.h"
#include "app/save/AutoSave.h"
#include "app/save/CompactSnapshot.h"
#include "app/save/SceneLink.h"
#include "app/save/Snapshot.h"
#include "app/script/ScriptDriver.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "controls/TimeControls.h"
#include "host/core/World.h"

namespace {
host::World* live = nullptr;
std::string answer;  // kept until the next call: the page copies it out at once

// The words are dropped silently when no world is set, or when the scene has no "timeControls"
// object carrying a TimeControls.
void say(const std::string& words) {
  host::Object* group = live ? live->find("timeControls") : nullptr;
  if (auto* controls = group ? group->get<TimeControls>() : nullptr) controls->say(words);
}
}  // namespace

// A scene too large for a link goes to the player as a file, through the page.
EM_JS(void, stickbox_page_download, (const char* text, int size),
      { stickboxDownloadScene(UTF8ToString(text, size)); });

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

EMSCRIPTEN_KEEPALIVE void stickbox_link_made(int length) {
  if (!live) return;
  // Zero, a negative length and one past the limit all go on to the download below.
  if (length > 0 && static_cast<size_t>(length) <= app::kMostLinkBytes) {
    // Rounds up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB.
    say("link copied (" + std::to_string((length + 1023) / 1024) + " KB)");
    return;
  }
  std::string text = app::captureScene(*live).dump(1);
  stickbox_page_download(text.c_str(), static_cast<int>(text.size()));
  say("too large for a link: downloaded as a scene file");
}

EMSCRIPTEN_KEEPALIVE int stickbox_open_snapshot(const std::uint8_t* data, int size) {
  if (!live || !data || size <= 0) return 0;
  std::string error;
  app::SnapshotBytes snapshot(data, data + size);
  // Bytes that do not look like a snapshot never reach restoreSnapshot, so error stays empty and
  // the message below supplies its own reason.
  if (app::looksLikeSnapshot(snapshot.data(), snapshot.size()) &&
      app::restoreSnapshot(*live, snapshot, error))
    return 1;
  say("the link's scene cannot be played: " +
      (error.empty() ? "it holds no Stickbox scene" : error));
  return 0;
}

EMSCRIPTEN_KEEPALIVE void stickbox_link_refused(const char* reason) {
  if (reason) say(std::string(reason) + "; the default scene plays");
}

EMSCRIPTEN_KEEPALIVE const char* stickbox_screen_point(const char* point) {
  std::ostringstream out;
  try {
    // The point is put into a driver command only to borrow the parser's point syntax; the command
    // itself is never run.
    auto command = app::ScriptParser::parseLine(std::string("pointer-screen move ") + point, 1);
    if (!live || !command) throw app::InputError("no point");
    app::ScriptRunner runner(*live, out, {});
    host::Vec2 at = runner.screenPoint(command->point);
    answer = "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
  } catch (const std::exception&) {
    // A bad point, an unparsed line and a missing world all give the text null, which a page can
    // parse as JSON just like the pair in brackets.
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
