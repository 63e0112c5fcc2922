#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace host {
class World;
}

namespace app {

/// Version of the scene document that captureScene() writes; restoreScene() reads it and older.
inline constexpr int kSceneVersion = 1;

/// The play as one JSON document: every object in play (the copies of templates standing as
/// roots of the world) with its parts, every field of every component through the components'
/// own field lists (only where it differs from the template), the ignored collider pairs,
/// followers and delayed removals; the world controller's scene state, the camera, the time
/// scale and step, and the random source. Templates and scene objects are named by their names,
/// never by addresses.
nlohmann::ordered_json captureScene(host::World& world);

/// Rebuilds the play from such a document. Everything is checked and built aside first: on any
/// fault it returns false with a message and the scene is exactly as it was. The swap happens at
/// the end of the frame (at once between frames). Whatever the finger held is let go.
bool restoreScene(host::World& world, const nlohmann::ordered_json& doc, std::string& error);

}  // namespace app
