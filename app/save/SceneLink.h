#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/save/CompactSnapshot.h"

namespace host {
class World;
}

namespace app {

/// A scene as a link that holds it whole: "stickbox.html#scene=" and the compact snapshot,
/// deflated and written in base64url.
inline constexpr const char* kSceneLinkPage = "stickbox.html";
inline constexpr const char* kSceneLinkKey = "#scene=";
/// The longest link the game makes; a larger scene goes into a scene file instead.
inline constexpr size_t kMostLinkBytes = 32u << 10;
/// A link is outside input: a longer one is refused unread, and no link inflates past this.
inline constexpr size_t kMostLinkReadBytes = 64u << 10;
inline constexpr size_t kMostInflatedBytes = 4u << 20;

/// Whether this build packs and opens links (it needs zlib).
bool sceneLinksWork();

/// A link holding these bytes as a scene link holds a snapshot.
std::string linkHolding(const SnapshotBytes& bytes, std::string& error);

/// The play as a link, however long: check its size against kMostLinkBytes before handing it
/// out. Empty, with a message, when this build cannot make links.
std::string makeSceneLink(host::World& world, std::string& error);

/// The snapshot a link holds: the text after "#scene=" (or the whole text when it has none),
/// checked for its length, its letters and how far it inflates before anything is built.
std::optional<SnapshotBytes> readSceneLink(const std::string& link, std::string& error);

/// Reads a link and brings its scene back as a loaded file's (every value checked); on any
/// fault the scene in play stays as it was and `error` says why.
bool openSceneLink(host::World& world, const std::string& link, std::string& error);

/// Whether the page around the game makes and opens links instead (the browser build: its
/// own compression streams), and handing it the snapshot to make one of (false when there is
/// no such page, as under Node).
bool pageMakesLinks();
bool shareThroughPage(const SnapshotBytes& snapshot);

/// For --load-link: a frame of no time lets the default scene come to life, then the link's
/// scene replaces it; on a bad link the default scene plays on and `error` says why.
bool startFromLink(host::World& world, const std::string& link, std::string& error);

/// base64url without padding, and back; nothing when a letter is not one of its 64.
std::string base64Url(const std::uint8_t* data, size_t size);
std::optional<SnapshotBytes> fromBase64Url(const std::string& text);

}  // namespace app
