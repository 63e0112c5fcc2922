#include "host/core/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace host {

// Settings are small: a file of more than a megabyte, or anything that is not a plain file (a
// pipe would block the start for ever), is refused.
Settings Settings::load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw SettingsError("settings file " + path + ": not a plain file");
  if (std::filesystem::file_size(path, ec) > (1u << 20))
    throw SettingsError("settings file " + path + ": larger than a megabyte");
  std::ifstream in(path);
  if (!in) throw SettingsError("settings file " + path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

Settings Settings::parse(const std::string& text, const std::string& origin) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw SettingsError("settings file " + origin + ": not valid JSON at byte " +
                        std::to_string(e.byte) + "");
  }
  if (!doc.is_object())
    throw SettingsError("settings file " + origin + ": must be one JSON object of text values");
  Settings s;
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string())
      throw SettingsError("settings file " + origin + ": \"" + key + "\" must be text");
    s.values_[key] = value.get<std::string>();
  }
  return s;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace host
