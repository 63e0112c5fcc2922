#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace app {

/// Turns script text into commands: one command a line, `#` starts a comment, blank lines are
/// skipped. Throws InputError with the line number and a plain message for a malformed line.
class ScriptParser {
 public:
  /// The command on this line, or nothing for a blank or comment line.
  static std::optional<ScriptCommand> parseLine(const std::string& line, int lineNumber);
  static std::vector<ScriptCommand> parseText(const std::string& text);
  /// Splits a line into words; double quotes keep spaces, `#` at a word's start ends the line.
  static std::vector<std::string> tokens(const std::string& line);
};

}  // namespace app
