#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/SceneHistory.h"

namespace host {
class World;
}

namespace app {

/// The player's gallery beside the quick slot: kGalleryPlaces places, each a scene file with
/// a picture of the scene as it was saved and the time it was saved as its name. Kept in
/// "<the user's data folder>/scenes/gallery" (in the browser, the site's storage that holds
/// the quick slot).
inline constexpr size_t kGalleryPlaces = 12;
inline constexpr int kGalleryPictureWidth = 256, kGalleryPictureHeight = 144;

/// The folder, made if need be; nothing, with the reason, where the system has none.
std::optional<std::filesystem::path> galleryFolder(std::string& error);

/// Every place, filled or not.
std::vector<host::GalleryPlace> readGallery();
/// Saves the scene at a place (over what is there: the player has been asked), with its
/// picture; a picture that cannot be made leaves the scene saved all the same.
bool saveToGallery(host::World& world, size_t place, std::string& message);
bool loadFromGallery(host::World& world, size_t place, std::string& message);
bool deleteFromGallery(size_t place, std::string& message);

}  // namespace app
