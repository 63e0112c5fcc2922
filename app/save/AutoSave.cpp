/*
 * Saving and offering both get their path from slotFile with the same slot name, so the check at
 * start looks where the save on leaving wrote.
 */
#include "app/save/AutoSave.h"

#include <filesystem>
#include <optional>

#include "app/save/SavedScenes.h"
#include "host/core/World.h"

namespace app {

bool autoSave(host::World& world, std::string& message) {
  std::optional<std::filesystem::path> file = slotFile(kAutoSaveSlot, message);
  return file && saveScene(world, *file, message);
}

// Only checked here: the scene comes back when the player says "Continue", through the slot.
bool offerAutoSave(host::World& world, std::string& message) {
  message.clear();
  host::Object* prompt = world.find("continuePrompt");
  std::optional<std::filesystem::path> file = slotFile(kAutoSaveSlot, message);
  if (!prompt || !file) return false;
  std::error_code ec;
  // With the error_code overload a failed query does not throw; it counts as a missing file and
  // adds no reason to the message.
  if (!std::filesystem::exists(*file, ec)) return false;
  if (!readSceneFile(*file, message)) {
    message = "the scene kept from last time cannot be offered back: " + message;
    return false;
  }
  prompt->setActive(true);
  return true;
}

}  // namespace app
