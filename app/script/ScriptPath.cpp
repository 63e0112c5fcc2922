/*
 * Reads a path from left to right in one pass: a first step, further steps after `/`, then
 * properties after `.`. A single position moves through the text, and each reading method leaves
 * it on the first character it did not use. Whatever remains at the end is an error, so a path is
 * accepted whole or not at all.
 */
#include "app/script/ScriptPath.h"

#include <cctype>

#include "app/codec/InputError.h"
#include "app/codec/NumberedName.h"

namespace app {

namespace {

// Keeps a reference to the text, which must outlive the reader. One reader reads one path, because
// the position is never set back.
class PathReader {
 public:
  explicit PathReader(const std::string& text) : s_(text) {}

  ScriptPath read() {
    ScriptPath path;
    path.text = s_;
    if (s_.empty()) fail("an empty path");
    bool quoted = peek() == '"';
    ScriptPathStep first = step();
    // The short form needs a bare word followed by a dot, so `"display".x` still names an object
    // called display. For `display.x` the steps stay empty and the properties become `display` and
    // `x`.
    bool shorthand = !quoted && first.k == 0 && peek() == '.' &&
                     (first.name == "display" || first.name == "camera");
    if (shorthand) {
      path.start = ScriptPath::Start::mainCamera;
      path.props.push_back(first.name);
    } else {
      if (first.name.empty()) fail("a path that names no object");
      path.steps.push_back(first);
    }
    while (peek() == '/') {
      if (shorthand) fail("'/' after " + first.name);
      ++i_;
      bool q = peek() == '"';
      ScriptPathStep s = step();
      if (s.name.empty()) fail("an empty step after '/'");
      // A bare number is a child index, while quotes or a K above 0 make it a name: `ship/2` is
      // child index 2, `ship/"2"` a child called 2, and `ship/2#1` the second child called 2.
      if (!q && s.k == 0 && allDigits(s.name)) {
        s.byIndex = true;
        s.index = std::stoul(s.name);
      }
      path.steps.push_back(s);
    }
    while (peek() == '.') {
      ++i_;
      std::string word = property();
      if (word.empty()) fail("an empty property after '.'");
      path.props.push_back(word);
    }
    if (i_ != s_.size()) fail(std::string("unexpected '") + s_[i_] + "'");
    return path;
  }

 private:
  // Gives a zero character past the end, so callers can compare without checking bounds.
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }

  [[noreturn]] void fail(const std::string& what) const {
    throw InputError("bad path '" + s_ + "': " + what);
  }

  static bool allDigits(const std::string& w) { return nameNumber(w).has_value(); }

  // The number after a '#', as every "name#k" is read.
  size_t numberAfterHash() {
    ++i_;
    std::string digits;
    while (std::isdigit(static_cast<unsigned char>(peek()))) digits += s_[i_++];
    if (digits.empty()) fail("'#' needs a number after it");
    std::optional<size_t> k = nameNumber(digits);
    if (!k) fail("'#' takes numbers up to 999999999, not " + digits);
    return *k;
  }

  ScriptPathStep step() {
    ScriptPathStep st;
    if (peek() == '"') {
      ++i_;
      while (i_ < s_.size() && s_[i_] != '"') {
        // Skips the backslash and takes the next character as it stands, so a name may contain a
        // quote.
        if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
        st.name += s_[i_++];
      }
      if (peek() != '"') fail("a quote that is not closed");
      ++i_;
    } else {
      while (i_ < s_.size() && s_[i_] != '/' && s_[i_] != '.' && s_[i_] != '#') st.name += s_[i_++];
    }
    // Applies after a closing quote too, so `"Big Ship"#1` is the second object of that name.
    if (peek() == '#') st.k = numberAfterHash();
    return st;
  }

  // Component names may carry #K too, for an object with two of a kind ("hinge#1").
  std::string property() {
    std::string w;
    while (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_') w += s_[i_++];
    if (peek() == '#') {
      size_t hash = i_;
      // Called to move past the number and check it. The value is dropped and the raw `#K` stays
      // in the word, to be split off when the component is looked up.
      numberAfterHash();
      w += s_.substr(hash, i_ - hash);
    }
    return w;
  }

  const std::string& s_;
  size_t i_ = 0;
};

}  // namespace

ScriptPath parseScriptPath(const std::string& text) { return PathReader(text).read(); }

}  // namespace app
