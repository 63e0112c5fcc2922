#pragma once
// Readable, stable names for rows of parametrised tests, so that a name in a CI log can be given
// back to `ctest -R` or `--gtest_filter`.

#include <cctype>
#include <string>
#include <string_view>

namespace game_test {

/// The row's text as a test name: letters and digits kept, every other run of characters one
/// '_' (none at either end).
inline std::string fromText(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace game_test
