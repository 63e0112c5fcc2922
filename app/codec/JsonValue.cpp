/*
 * Reads script tokens into JSON values and operators, compares values and prints them.
 * parseJsonToken() tries the fixed words, then quoted text, then a number, so "true" in quotes
 * stays a text. floatJson() and jsonText() go the other way, from a float to JSON and from JSON to
 * text.
 */
#include "app/codec/JsonValue.h"

#include <cmath>

#include "app/NumberText.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
std::optional<double> parseNumber(const std::string& s) {
  std::string_view text(s);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto v = readDecimal(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}
}  // namespace

bool isQuoted(const std::string& token) {
  return token.size() >= 2 && token.front() == '"' && token.back() == '"';
}

std::string unquote(const std::string& token) {
  if (!isQuoted(token)) return token;
  std::string out;
  for (size_t i = 1; i + 1 < token.size(); ++i) {
    // The character after a backslash is taken as it is, so \" gives a quote and \n the letter n.
    // A backslash right before the closing quote is kept, as skipping it would take in that quote.
    if (token[i] == '\\' && i + 2 < token.size()) ++i;
    out += token[i];
  }
  return out;
}

std::optional<json> parseJsonToken(const std::string& token) {
  if (token == "true") return json(true);
  if (token == "false") return json(false);
  if (token == "none") return json(nullptr);
  if (isQuoted(token)) return json(unquote(token));
  if (auto n = parseNumber(token)) return json(*n);
  return std::nullopt;
}

std::optional<CompareOp> parseCompareOp(const std::string& t) {
  if (t == "==") return CompareOp::equal;
  if (t == "!=") return CompareOp::notEqual;
  if (t == "<") return CompareOp::less;
  if (t == "<=") return CompareOp::lessEqual;
  if (t == ">") return CompareOp::greater;
  if (t == ">=") return CompareOp::greaterEqual;
  if (t == "~") return CompareOp::near;
  return std::nullopt;
}

namespace {
bool sameValue(const json& a, const json& b) {
  // Both sides are narrowed to float, so 16777217 equals 16777216.
  if (a.is_number() && b.is_number())
    return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
  return a == b;
}
}  // namespace

bool compareValues(const json& found, CompareOp op, const json& expected) {
  if (op == CompareOp::equal) return sameValue(found, expected);
  if (op == CompareOp::notEqual) return !sameValue(found, expected);
  if (!found.is_number() || !expected.is_number()) return false;
  double a = found.get<double>(), b = expected.get<double>();
  switch (op) {
    case CompareOp::less:
      return a < b;
    case CompareOp::lessEqual:
      return a <= b;
    case CompareOp::greater:
      return a > b;
    case CompareOp::greaterEqual:
      return a >= b;
    default:
      // The extra 1e-9 lets numbers written 0.001 apart pass when double rounding makes their
      // difference slightly larger.
      return std::fabs(a - b) <= 0.001 + 1e-9;
  }
}

std::string jsonText(const json& v) {
  return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

json floatJson(float v) {
  if (!std::isfinite(v)) return json(nullptr);
  double d = shortestDecimal(v);
  // Whole values go out as integers, 2 and not 2.0; the 1e15 bound keeps the cast within int64_t.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return json(static_cast<int64_t>(d));
  return json(d);
}

}  // namespace app
