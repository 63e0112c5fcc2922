#include "app/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app {

#if defined(__cpp_lib_to_chars)

std::optional<double> readDecimal(std::string_view text) {
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

double shortestDecimal(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

#else
// Standard libraries without floating-point from_chars/to_chars (libc++ before 14 in
// Debian's Emscripten) read and write through the C library, which is in the "C" locale there.

std::optional<double> readDecimal(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
      text[0] == '+')
    return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

double shortestDecimal(float v) {
  char buf[32];
  for (int digits = 1; digits < 10; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return std::strtod(buf, nullptr);
}

#endif

}  // namespace app
