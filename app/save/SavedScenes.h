#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace host {
class World;
}

namespace app {

/// A scene file larger than this is refused unread.
inline constexpr std::uintmax_t kMaxSceneBytes = 32u << 20;
/// How deeply a scene's lists and sets may nest (the game writes 10 at most).
inline constexpr size_t kMaxSceneNesting = 32;

/// Writes the scene as a versioned JSON document, atomically: into a temporary file beside the
/// target, synced to the disk, then renamed over it (and the folder synced), so that a crash or
/// a power cut mid-save leaves the last good save. A target that exists and is not a plain file
/// (a link, a device, a folder) is refused and left as it is.
bool saveScene(host::World& world, const std::filesystem::path& file, std::string& error);
/// Reads, checks and restores a scene file. A file that is missing, too large, not JSON, not a
/// Stickbox scene or of a newer version gives a message, and the scene in play stays as it was.
bool loadScene(host::World& world, const std::filesystem::path& file, std::string& error);

/// For --load: a frame of no time lets the default scene come to life (its first-frame duties
/// done, such as registering the stickmen standing at start), then the saved scene replaces it.
bool startFromScene(host::World& world, const std::filesystem::path& file, std::string& error);

/// The first half of a save: the text in a temporary file beside `file`, named in `temp`.
bool writeSceneTemporary(const std::filesystem::path& file, const std::string& text,
                         std::filesystem::path& temp, std::string& error);
/// A scene document read from a file and checked to be one this game reads.
std::optional<nlohmann::ordered_json> readSceneFile(const std::filesystem::path& file,
                                                    std::string& error);
/// The same for the text of a scene; `source` names it in messages.
std::optional<nlohmann::ordered_json> parseSceneText(const std::string& text,
                                                     const std::string& source, std::string& error);
/// Where a named save slot lives: "<the user's data folder>/scenes/<slot>.json". Slot names are
/// letters, digits, '-' and '_' (at most 40); anything else gives an error.
std::optional<std::filesystem::path> slotFile(const std::string& slot, std::string& error);

}  // namespace app
