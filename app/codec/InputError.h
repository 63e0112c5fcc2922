#pragma once
#include <stdexcept>
#include <string>

namespace app {

/// A script line that cannot be run: malformed, or naming something that is not there.
/// `line` is 1-based; 0 when the runner does not know it yet.
struct InputError : std::runtime_error {
  InputError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  explicit InputError(const std::string& message) : InputError(0, message) {}
  int line;
};

}  // namespace app
