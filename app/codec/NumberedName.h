#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

/// Things of one name among siblings are told apart as "name#k", k counting from 0, the first
/// written plainly ("hinge", "hinge#1"). The driver's paths and the saves read k alike: one to
/// nine digits.
inline constexpr size_t kNameNumberDigits = 9;

/// `name` as the k-th of its name: "name#k", or `name` itself for k = 0.
std::string numbered(const std::string& name, size_t k);
/// The k written after a '#' (`digits` is what follows it), or nothing unless it is one to nine
/// digits.
std::optional<size_t> nameNumber(std::string_view digits);
/// "name#k" split at its last '#'; text with no number there is a name of its own, with k 0.
std::pair<std::string, size_t> splitNumbered(const std::string& text);

}  // namespace app
