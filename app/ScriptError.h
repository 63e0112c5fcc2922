#pragma once
#include <stdexcept>
#include <string>

namespace app {

/// A script line that cannot be run: malformed, or naming something that is not there.
/// `line` is 1-based; 0 when the runner does not know it yet.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  explicit ScriptError(const std::string& message) : ScriptError(0, message) {}
  int line;
};

}  // namespace app
