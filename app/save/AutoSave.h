#pragma once
#include <string>

namespace host {
class World;
}

namespace app {

/// The slot that the scene goes to on every way out of the game: the window closed, back on a
/// phone, SIGTERM, the browser's page hidden.
inline constexpr const char* kAutoSaveSlot = "autosave";

/// Saves the scene to the automatic slot, atomically as every save. On failure `message` says
/// why; leaving goes on all the same.
bool autoSave(host::World& world, std::string& message);

/// At start: shows the "Continue" / "New" prompt when the automatic slot holds a scene this
/// game reads. A missing file offers nothing; a damaged or refused one offers nothing either,
/// with the reason in `message`, and the game starts with the default scene as ever.
bool offerAutoSave(host::World& world, std::string& message);

}  // namespace app
