#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

enum class CompareOp { equal, notEqual, less, lessEqual, greater, greaterEqual, near };

/// A script VALUE: a number, `true`, `false`, `none` (null) or a quoted text; nothing when the
/// token is none of these.
std::optional<nlohmann::ordered_json> parseJsonToken(const std::string& token);
/// `== != < <= > >= ~`; nothing for anything else.
std::optional<CompareOp> parseCompareOp(const std::string& token);
/// Whether `found OP expected` holds. Numbers compare as the floats the game keeps, `~` within
/// 0.001; the ordering operators hold only between numbers.
bool compareValues(const nlohmann::ordered_json& found, CompareOp op,
                   const nlohmann::ordered_json& expected);

/// A value as one line of JSON. Text that is not UTF-8 (a name a script gave) shows U+FFFD
/// where it breaks, instead of stopping the run.
std::string jsonText(const nlohmann::ordered_json& v);
/// A float as the shortest decimal that reads back as the same float (0.1f prints as 0.1).
nlohmann::ordered_json floatJson(float v);
/// Removes the surrounding quotes and the backslash escapes of a quoted token.
std::string unquote(const std::string& token);
bool isQuoted(const std::string& token);

}  // namespace app
