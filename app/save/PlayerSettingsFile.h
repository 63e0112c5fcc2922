#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace host {
class World;
}

namespace app {

/// Where the player's settings are kept: "settings.json" in the user's data folder, beside the
/// saved scenes.
std::optional<std::filesystem::path> playerSettingsFile(std::string& error);

/// Reads the settings into the world's GameSettings and puts them to work. A missing file keeps
/// the defaults; a damaged one, or a value out of range, keeps the default for what is wrong,
/// with the reason in `error`.
bool loadPlayerSettings(host::World& world, const std::filesystem::path& file, std::string& error);
/// Writes them atomically (a temporary file beside, then renamed over).
bool savePlayerSettings(host::World& world, const std::filesystem::path& file, std::string& error);

/// Loads the settings once, then writes them each time they have changed.
class PlayerSettingsKeeper {
 public:
  void keep(host::World& world);

 private:
  bool loaded_ = false;
  int seen_ = 0;
  std::optional<std::filesystem::path> file_;
};

}  // namespace app
