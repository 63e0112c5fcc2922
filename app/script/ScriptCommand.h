#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/script/ScriptPath.h"
#include "app/codec/JsonValue.h"
#include "host/core/Vec.h"

namespace app {

/// A point of a command: literal coordinates, or where an object is plus an offset.
struct ScriptPoint {
  bool fromPath = false;
  ScriptPath path;
  host::Vec2 xy;  ///< the point, or the offset from the object's point; screen: the size
};

enum class CommandKind {
  frames,
  dt,
  click,
  pointer,
  pointerScreen,
  touch,
  spawn,
  set,
  expect,
  dump,
  screenshot,
  key,
  type,
  wheel,
  save,
  load,
  screen
};

/// One parsed line of a script. Plain data: which fields matter depends on `kind`.
struct ScriptCommand {
  CommandKind kind = CommandKind::frames;
  int line = 0;
  std::string source;  ///< the line as written, without its comment

  int count = 0;      ///< frames
  float seconds = 0;  ///< dt; wheel: the notches; screen: the dots per inch, or 0 to keep them
  int action = 0;     ///< pointer: host::Input::PointerAction or one below; touch: host::TouchPhase
  /// Pointer actions of the mouse's right button, after the primary pointer's own.
  static constexpr int kRightDown = 3, kRightUp = 4;
  int touchId = 0;
  ScriptPoint point;  ///< pointer, touch, spawn, wheel (when hasPoint)
  bool hasPoint = false;
  float angle = 0;    ///< spawn, degrees
  bool hasPath = false;
  ScriptPath path;  ///< click, spawn (template), set, expect, dump
  CompareOp op = CompareOp::equal;
  nlohmann::ordered_json value;  ///< set, expect
  std::string file;              ///< screenshot, save, load; the key's name; the typed text
  bool ctrl = false;             ///< key
  bool shift = false;            ///< key
};

}  // namespace app
