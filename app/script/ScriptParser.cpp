/*
 * Turns each script line into a ScriptCommand in two stages: the line is split into words, then
 * the first word picks a parse function from a table, which checks the rest and fills in the
 * command. Helpers report errors by throwing InputError without a line number, and parseLine adds
 * the number. Commands share a few general fields, so the same field means different things for
 * different kinds. Nothing here looks up objects; a path is checked for form only.
 */
#include "app/script/ScriptParser.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "app/codec/InputError.h"
#include "host/ui/Input.h"

namespace app {

namespace {

using Words = std::vector<std::string>;

[[noreturn]] void fail(const std::string& message) { throw InputError(message); }

float number(const std::string& word, const char* what) {
  auto v = parseJsonToken(word);
  if (!v || !v->is_number()) fail(std::string(what) + " must be a number, not '" + word + "'");
  // Checked as a double first, because converting a value outside the float range is undefined.
  // 1e39 is refused here.
  if (std::fabs(v->get<double>()) > std::numeric_limits<float>::max())
    fail(std::string(what) + " must be a number that fits a float, not '" + word + "'");
  return static_cast<float>(v->get<double>());
}

// Bounds touch ids and screen sizes too, since they also go through wholeNumber. It lies below the
// largest 32-bit int, so the cast there cannot overflow.
constexpr double kMostFrames = 999999999;

// Judges the value and not the spelling: 3.0 passes and 2.5 does not. Negative numbers pass, so a
// caller that cannot use them must check for itself.
int wholeNumber(const std::string& word, const char* what) {
  auto v = parseJsonToken(word);
  if (!v || !v->is_number() || std::floor(v->get<double>()) != v->get<double>())
    fail(std::string(what) + " must be a whole number, not '" + word + "'");
  if (std::fabs(v->get<double>()) > kMostFrames)
    fail(std::string(what) + " must be at most 999999999, not '" + word + "'");
  return static_cast<int>(v->get<double>());
}

nlohmann::ordered_json value(const std::string& word) {
  auto v = parseJsonToken(word);
  if (!v) fail("value must be a number, true, false, none or a quoted text, not '" + word + "'");
  return *v;
}

// The first word is the command and is not counted, so `w` must not be empty.
void needCount(const Words& w, size_t least, size_t most, const char* usage) {
  size_t n = w.size() - 1;
  if (n < least || n > most) fail(std::string("usage: ") + usage);
}

// Accepts `ship` or `ship/2`, but neither `ship.active` nor a path that starts at the main camera.
ScriptPath objectPath(const std::string& word) {
  ScriptPath p = parseScriptPath(word);
  if (!p.namesObject() || p.start != ScriptPath::Start::named)
    fail("'" + word + "' must name an object, without a property");
  return p;
}

ScriptPath valuePath(const std::string& word) {
  ScriptPath p = parseScriptPath(word);
  if (p.props.empty()) fail("'" + word + "' names an object; add the property, e.g. .active");
  return p;
}

// A point: "X Y", "@PATH" or "@PATH DX DY", starting at word `i`. Returns the words used.
size_t point(const Words& w, size_t i, ScriptPoint& out, const char* usage) {
  if (i >= w.size()) fail(std::string("usage: ") + usage);
  if (w[i][0] == '@') {
    out.fromPath = true;
    out.path = objectPath(w[i].substr(1));
    // Offsets are read only if at least two words follow. A single word is left for the caller, so
    // `spawn T @ship 90` takes 90 as the angle, while `spawn T @ship 1 2` takes an offset.
    if (i + 2 < w.size()) {
      out.xy = {number(w[i + 1], "an offset"), number(w[i + 2], "an offset")};
      return 3;
    }
    return 1;
  }
  if (i + 1 >= w.size()) fail(std::string("usage: ") + usage);
  out.xy = {number(w[i], "a coordinate"), number(w[i + 1], "a coordinate")};
  return 2;
}

// The counts checked earlier are only bounds, because a point takes one to three words. This
// catches what is left over: `pointer down 1 2 3` passes the count, but its point ends one word
// early.
void endsAt(const Words& w, size_t used, const char* usage) {
  if (used != w.size()) fail(std::string("usage: ") + usage);
}

// Returns an int so that the host's pointer actions and the command's own right-button codes fit
// in one field.
int pointerAction(const std::string& word) {
  static const std::map<std::string, int> actions{
      {"down", static_cast<int>(host::Input::PointerAction::down)},
      {"move", static_cast<int>(host::Input::PointerAction::move)},
      {"up", static_cast<int>(host::Input::PointerAction::up)},
      {"right-down", ScriptCommand::kRightDown},
      {"right-up", ScriptCommand::kRightUp}};
  auto it = actions.find(word);
  if (it == actions.end())
    fail("pointer action must be down, move, up, right-down or right-up, not '" + word + "'");
  return it->second;
}

int touchPhase(const std::string& word) {
  static const std::map<std::string, host::TouchPhase> phases{
      {"begin", host::TouchPhase::began},
      {"move", host::TouchPhase::moved},
      {"end", host::TouchPhase::ended},
      {"cancel", host::TouchPhase::cancelled}};
  auto it = phases.find(word);
  if (it == phases.end())
    fail("touch phase must be begin, move, end or cancel, not '" + word + "'");
  return static_cast<int>(it->second);
}

void parseFrames(const Words& w, ScriptCommand& c) {
  needCount(w, 1, 1, "frames N");
  c.count = wholeNumber(w[1], "the number of frames");
  // Zero frames are allowed.
  if (c.count < 0) fail("the number of frames cannot be negative");
}

void parseDt(const Words& w, ScriptCommand& c) {
  needCount(w, 1, 1, "dt SECONDS");
  c.seconds = number(w[1], "the frame time");
  // Written as a negated comparison so that NaN would be refused as well.
  if (!(c.seconds > 0) || c.seconds > 10) fail("the frame time must be above 0 and at most 10 s");
}

void parseClick(const Words& w, ScriptCommand& c) {
  needCount(w, 1, 1, "click NAME");
  c.path = objectPath(w[1]);
}

// Serves both pointer commands, so parseLine must set the kind before it calls this.
void parsePointer(const Words& w, ScriptCommand& c) {
  const char* usage = c.kind == CommandKind::pointer
                          ? "pointer down|move|up|right-down|right-up X Y"
                          : "pointer-screen down|move|up|right-down|right-up PX PY";
  needCount(w, 2, 4, usage);
  c.action = pointerAction(w[1]);
  endsAt(w, 2 + point(w, 2, c.point, usage), usage);
}

void parseTouch(const Words& w, ScriptCommand& c) {
  const char* usage = "touch begin|move|end|cancel ID X Y";
  // One action, one id and a point of one to three words make 3 to 5.
  needCount(w, 3, 5, usage);
  c.action = touchPhase(w[1]);
  c.touchId = wholeNumber(w[2], "the touch id");
  endsAt(w, 3 + point(w, 3, c.point, usage), usage);
}

void parseSpawn(const Words& w, ScriptCommand& c) {
  const char* usage = "spawn TEMPLATE X Y [ANGLE]";
  needCount(w, 2, 5, usage);
  c.path = objectPath(w[1]);
  size_t used = 2 + point(w, 2, c.point, usage);
  // Exactly one word left after the point is the angle. With more than one left, none is read and
  // endsAt fails.
  if (used + 1 == w.size()) c.angle = number(w[used++], "the angle");
  endsAt(w, used, usage);
}

// Whether the property exists and takes this value is not known here; it shows when the command
// runs.
void parseSet(const Words& w, ScriptCommand& c) {
  needCount(w, 2, 2, "set PATH VALUE");
  c.path = valuePath(w[1]);
  c.value = value(w[2]);
}

void parseExpect(const Words& w, ScriptCommand& c) {
  needCount(w, 3, 3, "expect PATH OP VALUE");
  c.path = parseScriptPath(w[1]);
  auto op = parseCompareOp(w[2]);
  if (!op) fail("comparison must be one of == != < <= > >= ~, not '" + w[2] + "'");
  c.op = *op;
  c.value = value(w[3]);
  // Equality works on any value, but the other operators, `~` included, need a number on the
  // right.
  if (c.op != CompareOp::equal && c.op != CompareOp::notEqual && !c.value.is_number())
    fail("'" + w[2] + "' compares numbers only");
  if (c.path.props.empty()) fail("'" + w[1] + "' names an object; add the property, e.g. .exists");
}

// Without a path, `hasPath` keeps its default, which sets a plain `dump` apart from one with a
// path.
void parseDump(const Words& w, ScriptCommand& c) {
  needCount(w, 0, 1, "dump [PATH]");
  if (w.size() == 2) {
    c.hasPath = true;
    c.path = parseScriptPath(w[1]);
  }
}

void parseFile(const Words& w, ScriptCommand& c) {
  // Several commands share this function, so the messages are built from the command word itself.
  needCount(w, 1, 1, (w[0] + " FILE").c_str());
  c.file = unquote(w[1]);
  if (c.file.empty()) fail(w[0] + " needs a file name");
}

void parseType(const Words& w, ScriptCommand& c) {
  needCount(w, 1, 1, "type TEXT");
  // The text to type travels in `file`. Unlike a file name it may be empty, so `type ""` is
  // accepted.
  c.file = unquote(w[1]);
}

// "ctrl+shift+z": the modifiers first, then the key's name.
void parseKey(const Words& w, ScriptCommand& c) {
  needCount(w, 1, 1, "key [ctrl+][shift+]NAME");
  std::string rest = w[1];
  // Lower case throughout makes `Ctrl+Z` the same as `ctrl+z`.
  for (char& ch : rest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Strips modifiers in whatever order they come: `ctrl+shift+z` loses 5 characters, then 6, and
  // leaves `z`.
  for (;;) {
    if (rest.rfind("ctrl+", 0) == 0) {
      c.ctrl = true;
      rest = rest.substr(5);
    } else if (rest.rfind("shift+", 0) == 0) {
      c.shift = true;
      rest = rest.substr(6);
    } else {
      break;
    }
  }
  // `ctrl+` alone ends up here, since nothing remains once the modifier is cut off.
  if (rest.empty()) fail("key needs a key name after its modifiers");
  c.file = rest;
}

// "wheel 1" turns the wheel where the pointer is; "wheel -2 X Y" moves the pointer there first.
void parseWheel(const Words& w, ScriptCommand& c) {
  const char* usage = "wheel NOTCHES [X Y]";
  needCount(w, 1, 4, usage);
  // The notches travel in `seconds`, and their sign gives the direction.
  c.seconds = number(w[1], "the wheel's notches");
  if (c.seconds == 0 || std::abs(c.seconds) > 100)
    fail("the wheel turns 1 to 100 notches either way");
  size_t used = 2;
  if (w.size() > 2) {
    // Tells a wheel turn at a given point from one at the pointer's present place, which the
    // point's own value cannot show.
    c.hasPoint = true;
    used += point(w, 2, c.point, usage);
  }
  endsAt(w, used, usage);
}

// The screen turned or swapped for another: its size in pixels and, if given, its density.
void parseScreen(const Words& w, ScriptCommand& c) {
  needCount(w, 2, 3, "screen WIDTH HEIGHT [DPI]");
  int width = wholeNumber(w[1], "the screen's width"),
      height = wholeNumber(w[2], "the screen's height");
  if (width < 16 || height < 16 || width > 16384 || height > 16384)
    fail("a screen is 16 to 16384 pixels each way");
  // The size travels as the point. Whole numbers up to 16384 are exact in a float, so nothing is
  // lost.
  c.point.xy = {static_cast<float>(width), static_cast<float>(height)};
  if (w.size() > 3) {
    // The density travels in `seconds`, which keeps its default when no density is given.
    c.seconds = number(w[3], "the screen's dots per inch");
    if (!(c.seconds >= 20 && c.seconds <= 2000)) fail("a screen has 20 to 2000 dots per inch");
  }
}

// Pairs a kind with its parse function. Commands may share a function, which then tells them apart
// by the kind or the first word.
struct Verb {
  CommandKind kind;
  void (*parse)(const Words&, ScriptCommand&);
};

// Built on the first call, so it does not depend on the order in which static objects are set up.
// A new command needs a row here.
const std::map<std::string, Verb>& verbs() {
  static const std::map<std::string, Verb> table{
      {"frames", {CommandKind::frames, parseFrames}},
      {"dt", {CommandKind::dt, parseDt}},
      {"click", {CommandKind::click, parseClick}},
      {"pointer", {CommandKind::pointer, parsePointer}},
      {"pointer-screen", {CommandKind::pointerScreen, parsePointer}},
      {"touch", {CommandKind::touch, parseTouch}},
      {"spawn", {CommandKind::spawn, parseSpawn}},
      {"set", {CommandKind::set, parseSet}},
      {"expect", {CommandKind::expect, parseExpect}},
      {"dump", {CommandKind::dump, parseDump}},
      {"screenshot", {CommandKind::screenshot, parseFile}},
      {"key", {CommandKind::key, parseKey}},
      {"type", {CommandKind::type, parseType}},
      {"wheel", {CommandKind::wheel, parseWheel}},
      {"save", {CommandKind::save, parseFile}},
      {"load", {CommandKind::load, parseFile}},
      {"screen", {CommandKind::screen, parseScreen}},
  };
  return table;
}

}  // namespace

// Quotes and backslashes stay in the words, so that later steps can tell the text `"5"` from the
// number 5 and a quoted name from a bare one.
std::vector<std::string> ScriptParser::tokens(const std::string& line) {
  Words out;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // Reached only between words, so the `#` in `hinge#1` does not start a comment.
    if (line[i] == '#') break;
    std::string word;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      // A quote may open in the middle of a word, and text may follow it: `"Big Ship".active` is
      // one word.
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      word += line[i++];
      while (i < line.size() && line[i] != '"') {
        // Copies the backslash here and the next character below, so an escaped quote does not
        // close the text.
        if (line[i] == '\\' && i + 1 < line.size()) word += line[i++];
        word += line[i++];
      }
      if (i >= line.size()) fail("a quote that is not closed");
      word += line[i++];
    }
    out.push_back(word);
  }
  return out;
}

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& line, int lineNumber) {
  try {
    Words w = tokens(line);
    if (w.empty()) return std::nullopt;
    auto it = verbs().find(w[0]);
    if (it == verbs().end()) fail("unknown command '" + w[0] + "'");
    ScriptCommand c;
    c.kind = it->second.kind;
    c.line = lineNumber;
    // The source is rebuilt from the words with single spaces, so comments and extra blanks are
    // gone. It is filled before parsing, when the words are known to be non-empty.
    for (size_t i = 0; i < w.size(); ++i) c.source += (i ? " " : "") + w[i];
    it->second.parse(w, c);
    return c;
  } catch (const InputError& e) {
    // The helpers know no line number, so their message is thrown again with it.
    throw InputError(lineNumber, e.what());
  }
}

// Lines count from 1, blank and comment lines included, so numbers match the text. The first
// malformed line throws, and no partial list is returned.
std::vector<ScriptCommand> ScriptParser::parseText(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (auto c = parseLine(line, n)) out.push_back(std::move(*c));
  return out;
}

}  // namespace app
