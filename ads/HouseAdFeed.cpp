/*
 * Cuts links and weights out of a marked-up text document. read walks kRows and the caller's
 * targets in step, has field find the text between each pair of markers, and copies it into a
 * string or passes it through weight for a number. The first row that fails ends the walk, so
 * callers must treat false as a partly filled result.
 */
#include "ads/HouseAdFeed.h"

#include <limits>

// The digits sit before the exclamation marks, so POCETAK!!! is not found inside POCETAK2!!! or
// POCETAK10!!!.
const std::array<HouseAdFeed::Markers, 15> HouseAdFeed::kRows = {{
    {"POCETAK!!!", "KRAJ!!!"},
    {"POCETAK2!!!", "KRAJ2!!!"},
    {"POCETAK3!!!", "KRAJ3!!!"},
    {"POCETAK4!!!", "KRAJ4!!!"},
    {"POCETAK5!!!", "KRAJ5!!!"},
    {"POCETAK6!!!", "KRAJ6!!!"},
    {"POCETAK7!!!", "KRAJ7!!!"},
    {"POCETAK8!!!", "KRAJ8!!!"},
    {"POCETAK9!!!", "KRAJ9!!!"},
    {"POCETAK10!!!", "KRAJ10!!!"},
    {"START1!!!", "END1!!!"},
    {"START2!!!", "END2!!!"},
    {"START3!!!", "END3!!!"},
    {"START4!!!", "END4!!!"},
    {"START5!!!", "END5!!!"},
}};

namespace {
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::optional<std::string_view> HouseAdFeed::field(std::string_view doc, const Markers& m) {
  // A missing opening marker stops the reading just as a missing closing one does.
  size_t open = doc.find(m.open);
  size_t close = doc.find(m.close);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  // In POCETAK!!!abcKRAJ!!! the opening marker ends at 10 and the closing one starts at 13, which
  // gives abc; equal positions give an empty field, not a failure.
  size_t start = open + m.open.size();
  if (close < start) return std::nullopt;
  return doc.substr(start, close - start);
}

std::optional<int32_t> HouseAdFeed::weight(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && isSpace(text[i])) ++i;
  while (end > i && isSpace(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) return std::nullopt;
  int64_t value = 0;
  // The range is tested after each digit, so the 64-bit value can't overflow: -2147483648 passes,
  // while 2147483648 is refused at its last digit.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

bool HouseAdFeed::read(std::string_view doc, std::span<const Target> targets) {
  for (size_t row = 0; row < targets.size() && row < kRows.size(); ++row) {
    std::optional<std::string_view> text = field(doc, kRows[row]);
    if (!text) return false;
    const Target& t = targets[row];
    if (t.text) *t.text = std::string(*text);
    if (t.number) {
      std::optional<int32_t> n = weight(*text);
      if (!n) return false;
      *t.number = *n;
    }
  }
  return targets.size() <= kRows.size();
}
