#pragma once
#include <string>
#include <vector>

namespace app {

/// One step from an object to another: a name (the K-th of that name) or a child index.
struct ScriptPathStep {
  std::string name;
  size_t k = 0;  ///< NAME#K: the K-th match, from 0
  bool byIndex = false;
  size_t index = 0;
};

/// A parsed PATH: an object (by name, `NAME#K`, `/` down to children), then properties.
/// `display.FIELD` and `camera.size` start at the main camera instead of a named object.
struct ScriptPath {
  enum class Start { named, mainCamera };
  Start start = Start::named;
  std::vector<ScriptPathStep> steps;  ///< the first is searched in the whole world
  std::vector<std::string> props;     ///< after the object: "position", "x", ...
  std::string text;                   ///< as written, for messages

  bool namesObject() const { return props.empty(); }
};

/// Parses a PATH; throws InputError (without a line) saying what is wrong with it.
ScriptPath parseScriptPath(const std::string& text);

}  // namespace app
