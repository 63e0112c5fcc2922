#pragma once
#include <map>
#include <stdexcept>
#include <string>

namespace host {

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The build's settings (store links, ad unit ids, SDK key, feed addresses): one JSON object of
/// text values, read at start.
class Settings {
 public:
  /// Throws SettingsError naming the file and what is wrong with it.
  static Settings load(const std::string& path);
  static Settings parse(const std::string& text, const std::string& origin);

  std::string get(const std::string& key, const std::string& fallback = "") const;
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace host
