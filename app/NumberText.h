#pragma once
#include <optional>
#include <string_view>

namespace app {

/// The whole text as a decimal number (`1`, `-0.5`, `2e3`; no sign `+`, spaces or hex), or
/// nothing when it is not one.
std::optional<double> readDecimal(std::string_view text);
/// The value of the shortest decimal that reads back as the same float (0.1f gives 0.1).
double shortestDecimal(float v);

}  // namespace app
