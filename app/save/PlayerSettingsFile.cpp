/*
 * Keeps the player's settings in a small JSON file and moves them to and from the world's
 * GameSettings. The keeper's keep() drives it: the first call that finds the settings object loads
 * the file, and later calls save only when the revision has changed. Each value is checked on
 * loading, and a bad one does not stop the others from being applied.
 */
#include "app/save/PlayerSettingsFile.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/save/SavedScenes.h"
#include "director/GameSettings.h"
#include "host/core/World.h"

namespace fs = std::filesystem;

namespace app {

namespace {
// The settings are a few short values: anything larger is not ours.
constexpr std::uintmax_t kMaxBytes = 4096;

// A missing key or a value of the wrong kind leaves into unchanged. Any number fits a numeric
// setting, so 1.5 given for an int becomes 1.
template <class T>
void take(const nlohmann::json& doc, const char* key, T& into, std::string& error) {
  if (!doc.contains(key)) return;
  const nlohmann::json& v = doc[key];
  bool fits = std::is_same_v<T, bool>          ? v.is_boolean()
              : std::is_same_v<T, std::string> ? v.is_string()
                                               : v.is_number();
  if (!fits) {
    error = std::string("the setting '") + key + "' has a value of the wrong kind";
    return;
  }
  into = v.get<T>();
}
}  // namespace

std::optional<fs::path> playerSettingsFile(std::string& error) {
  auto slot = slotFile("settings", error);
  if (!slot) return std::nullopt;
  // Only the place of the slot file matters: a slot at a/b/x gives a/settings.json.
  return slot->parent_path().parent_path() / "settings.json";
}

// The error must come in empty, because the result is read from it at the end. False can still
// mean that the usable values were applied; a missing file is no error.
bool loadPlayerSettings(host::World& world, const fs::path& file, std::string& error) {
  GameSettings* s = GameSettings::find(world);
  if (!s) return false;
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  // On failure file_size returns the largest value, so a file whose size cannot be read is refused
  // too.
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxBytes) {
    error = file.string() + " is not a settings file";
    return false;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken text gives a discarded value, which is not an object.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    error = file.string() + " is not JSON; the settings start afresh";
    return false;
  }
  float volume = s->volume;
  bool muted = s->muted, vibration = s->vibration;
  int blood = s->blood;
  std::string language = s->language;
  take(doc, "volume", volume, error);
  take(doc, "muted", muted, error);
  take(doc, "blood", blood, error);
  take(doc, "vibration", vibration, error);
  take(doc, "language", language, error);
  if (!(volume >= 0 && volume <= 1)) {
    error = "the volume must be from 0 to 1";
    volume = 1;
  }
  if (blood < GameSettings::bloodOn || blood > GameSettings::bloodOff) {
    error = "blood must be 0 (on), 1 (less) or 2 (off)";
    blood = GameSettings::bloodOn;
  }
  s->volume = volume;
  s->muted = muted;
  s->blood = blood;
  s->vibration = vibration;
  s->language = language;
  s->apply();
  return error.empty();
}

bool savePlayerSettings(host::World& world, const fs::path& file, std::string& error) {
  GameSettings* s = GameSettings::find(world);
  if (!s) return false;
  nlohmann::json doc = {{"volume", s->volume},
                        {"muted", s->muted},
                        {"blood", s->blood},
                        {"vibration", s->vibration},
                        {"language", s->language}};
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp;
  if (!writeSceneTemporary(file, doc.dump(2) + "\n", temp, error)) return false;
  // The old file is replaced only by this rename, so if it fails the earlier settings remain.
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot keep the settings in " + file.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

void PlayerSettingsKeeper::keep(host::World& world) {
  GameSettings* s = GameSettings::find(world);
  if (!s) return;
  std::string error;
  if (!loaded_) {
    loaded_ = true;
    file_ = playerSettingsFile(error);
    if (file_ && !loadPlayerSettings(world, *file_, error))
      std::fprintf(stderr, "stickbox: %s\n", error.c_str());
    // Taken after loading, so that a revision raised by the load itself does not cause a save.
    seen_ = s->revision;
    return;
  }
  if (s->revision == seen_ || !file_) return;
  // Set before saving, so a failed save is reported once and tried again only after the next
  // change.
  seen_ = s->revision;
  if (!savePlayerSettings(world, *file_, error))
    std::fprintf(stderr, "stickbox: %s\n", error.c_str());
}

}  // namespace app
