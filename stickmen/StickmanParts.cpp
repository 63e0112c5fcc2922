/*
 * Goes down from a stickman's root to its parts by child position, and from a part up to its stick
 * through the parent. A missing link gives null, which the next lookup accepts.
 */
#include "stickmen/StickmanParts.h"

#include "host/core/Object.h"
#include "stickmen/stick.h"

namespace stickman {

bool isPartTag(std::string_view tag) {
  return tag == kTorsoTag || tag == kLimbTag || tag == kHeadTag;
}

bool isPart(const host::Object& o) { return isPartTag(o.tag()); }

host::Object* part(const host::Object* root, Part p) { return root ? root->child(p) : nullptr; }

host::Object* helmetPicture(const host::Object* root) {
  host::Object* launch = part(root, kLaunchPart);
  return launch ? launch->child(kHelmetPicture) : nullptr;
}

host::Object* firearmPiece(const host::Object* root, int kind) {
  host::Object* hand = part(root, kWeaponHolder);
  // Kind 0 must stop here: less one, it would wrap to a huge size_t.
  if (!hand || kind < 1) return nullptr;
  return hand->child(static_cast<size_t>(kind - 1));
}

// Looks exactly one level up.
stick* ownerOf(const host::Object* part) {
  host::Object* root = part ? part->parent() : nullptr;
  return root ? root->get<stick>() : nullptr;
}

stick* touchedStickman(const host::Object& o) { return isPart(o) ? ownerOf(&o) : nullptr; }

}  // namespace stickman
