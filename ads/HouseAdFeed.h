#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The house-ad feed: a plain-text document of fields, each between an opening and a closing
/// marker, every marker found by its first occurrence anywhere in the document. Fields are taken
/// verbatim and are never anything but text.
class HouseAdFeed {
 public:
  struct Markers {
    std::string_view open;
    std::string_view close;
  };
  /// The rows in reading order: target link and picture link of slots 1 to 5, then the weights
  /// of slots 1 to 5.
  static const std::array<Markers, 15> kRows;
  static constexpr size_t kLinkRows = 10;

  /// Where one row goes: a link (text) or a weight (number).
  struct Target {
    std::string* text = nullptr;
    int* number = nullptr;
  };

  /// The text between the end of the opening marker and the start of the closing one; nothing
  /// when either is missing or the closing one starts before the opening one ends.
  static std::optional<std::string_view> field(std::string_view doc, const Markers& m);
  /// A decimal 32-bit signed integer; white space around it and a leading sign are accepted.
  static std::optional<int32_t> weight(std::string_view text);
  /// Reads rows 0 to targets.size() - 1 into the targets in order and stops at the first one
  /// that cannot be read: the rows before it keep what was read. True when every row was read.
  static bool read(std::string_view doc, std::span<const Target> targets);
};
