/*
 * Keeps each gallery place as files sharing one base name: the scene in .json, its label in .txt
 * and its picture in .png. The scene file alone decides whether a place is filled; the other two
 * may be missing, and readGallery() copes without them. Saving and loading go through saveScene()
 * and loadScene(), with the place checked first. Nothing is held in memory between calls, so the
 * folder is the only state.
 */
#include "app/save/SceneGallery.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "app/save/SavedScenes.h"
#include "host/core/World.h"
#include "host/render/Screenshot.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Places count from 0 in the code and from 1 in file names: place 0 is "place-01", place 11 is
// "place-12".
std::string placeName(size_t place) {
  char name[16];
  std::snprintf(name, sizeof name, "place-%02zu", place + 1);
  return name;
}

std::optional<fs::path> placeFile(size_t place, const char* ending, std::string& error) {
  if (place >= kGalleryPlaces) {
    error = "the gallery has " + std::to_string(kGalleryPlaces) + " places";
    return std::nullopt;
  }
  std::optional<fs::path> folder = galleryFolder(error);
  if (!folder) return std::nullopt;
  return *folder / (placeName(place) + ending);
}

std::string savedAt() {
  std::time_t now = std::time(nullptr);
  char text[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(text, sizeof text, "%d %b, %H:%M", &local);
  return text;
}

// A missing or empty file gives an empty string, which readGallery() replaces with a numbered
// name.
std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line.substr(0, 40);
}

}  // namespace

std::optional<fs::path> galleryFolder(std::string& error) {
  // Only the parent folder of this path is used; "quick" merely has to be a valid slot name.
  std::optional<fs::path> quick = slotFile("quick", error);
  if (!quick) return std::nullopt;
  fs::path folder = quick->parent_path() / "gallery";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

std::vector<host::GalleryPlace> readGallery() {
  std::vector<host::GalleryPlace> places(kGalleryPlaces);
  std::string error;
  std::optional<fs::path> folder = galleryFolder(error);
  // Without a folder the caller still gets kGalleryPlaces entries, all unfilled.
  if (!folder) return places;
  for (size_t i = 0; i < kGalleryPlaces; ++i) {
    fs::path scene = *folder / (placeName(i) + ".json");
    std::error_code ec;
    if (!fs::exists(scene, ec)) continue;
    places[i].filled = true;
    places[i].name = firstLine(*folder / (placeName(i) + ".txt"));
    if (places[i].name.empty()) places[i].name = "place " + std::to_string(i + 1);
    fs::path picture = *folder / (placeName(i) + ".png");
    if (fs::exists(picture, ec)) places[i].picture = picture.string();
  }
  return places;
}

bool saveToGallery(host::World& world, size_t place, std::string& message) {
  std::optional<fs::path> scene = placeFile(place, ".json", message);
  // The scene goes first: if it cannot be saved, the old label and picture stay beside the old
  // scene.
  if (!scene || !saveScene(world, *scene, message)) return false;
  fs::path base = scene->parent_path() / placeName(place);
  std::string name = savedAt();
  // += changes the path it is called on, so it works on a copy and `base` stays ready for the next
  // ending.
  std::ofstream(fs::path(base) += ".txt") << name << '\n';
  std::string why;
  fs::path picture = fs::path(base) += ".png";
  if (!host::saveWorldPicture(world, picture.string(), kGalleryPictureWidth, kGalleryPictureHeight,
                              why)) {
    std::error_code ec;
    // A picture left from the scene saved here before would show the wrong scene.
    fs::remove(picture, ec);
    message = "saved (no picture: " + why + ")";
    return true;
  }
  message = "saved as " + name;
  return true;
}

bool loadFromGallery(host::World& world, size_t place, std::string& message) {
  std::optional<fs::path> scene = placeFile(place, ".json", message);
  if (!scene) return false;
  std::error_code ec;
  // Asked beforehand so that an empty place gives a plain message instead of loadScene()'s read
  // error.
  if (!fs::exists(*scene, ec)) {
    message = "nothing saved here yet";
    return false;
  }
  if (!loadScene(world, *scene, message)) return false;
  message = "loaded";
  return true;
}

bool deleteFromGallery(size_t place, std::string& message) {
  std::optional<fs::path> scene = placeFile(place, ".json", message);
  if (!scene) return false;
  std::error_code ec;
  // The scene file alone decides the result; the picture and label are removed even when it was
  // missing, which clears leftovers.
  bool had = fs::remove(*scene, ec);
  fs::path base = scene->parent_path() / placeName(place);
  fs::remove(fs::path(base) += ".png", ec);
  fs::remove(fs::path(base) += ".txt", ec);
  message = had ? "deleted" : "nothing saved here";
  return had;
}

}  // namespace app
