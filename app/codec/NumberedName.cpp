/*
 * Writes and reads the "#k" that tells things of one name apart.
 */
#include "app/codec/NumberedName.h"

namespace app {

std::string numbered(const std::string& name, size_t k) {
  return k ? name + "#" + std::to_string(k) : name;
}

std::optional<size_t> nameNumber(std::string_view digits) {
  // The limit of nine digits keeps k below 1000000000, which fits even a 32-bit size_t.
  if (digits.empty() || digits.size() > kNameNumberDigits) return std::nullopt;
  size_t k = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    k = k * 10 + static_cast<size_t>(c - '0');
  }
  return k;
}

std::pair<std::string, size_t> splitNumbered(const std::string& text) {
  size_t hash = text.rfind('#');
  if (hash == std::string::npos) return {text, 0};
  std::optional<size_t> k = nameNumber(std::string_view(text).substr(hash + 1));
  // "a#b" and "hinge#" stay whole, while "a#b#2" gives "a#b" and 2.
  if (!k) return {text, 0};
  return {text.substr(0, hash), *k};
}

}  // namespace app
