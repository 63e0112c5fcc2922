#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {
class World;
}

namespace app {

/// The play in the same terms as a saved scene (every copy's template, each part by its place
/// under it, the fields that differ from the template, the world's own part), written compactly:
/// numbers as numbers, every text once in a table at the front, every field as its place in a
/// table of field names per kind of component. Taking one and bringing one back touch no JSON.
using SnapshotBytes = std::vector<std::uint8_t>;

/// Version of the compact form that takeSnapshot() writes; restoreSnapshot() reads it and older.
inline constexpr int kSnapshotVersion = 2;
/// A snapshot brings back at most this many objects in play.
inline constexpr size_t kMostSnapshotObjects = 4000;

SnapshotBytes takeSnapshot(host::World& world);

/// Rebuilds the play from a snapshot, with every value checked as a loaded file's is. Built
/// aside first: on any fault it returns false with a message and the scene is exactly as it
/// was. The swap happens at the end of the frame (at once between frames); whatever the finger
/// held is let go.
bool restoreSnapshot(host::World& world, const SnapshotBytes& snapshot, std::string& error);

/// Whether bytes start as a compact snapshot does (of any version).
bool looksLikeSnapshot(const std::uint8_t* data, size_t size);

}  // namespace app
