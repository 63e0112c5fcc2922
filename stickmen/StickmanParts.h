#pragma once
// How a stickman is put together: the parts under its root, in child order, and what each part
// is for. Scene builders, behaviours and tests all reach a part through these names.

#include <cstddef>
#include <string_view>

#include "director/StickmanTags.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}  // namespace host

class stick;

namespace stickman {

/// The parts of a stickman, in child order of its root.
enum Part : size_t {
  kHead,
  kTorso,
  kPelvis,
  kUpperArm,
  kLowerArm,
  kBackUpperArm,
  kBackLowerArm,
  kUpperLeg,
  kBackUpperLeg,
  kLowerLeg,
  kBackLowerLeg,
  kPartCount
};

/// The part that carries the helmet picture and the body that launch forces push.
constexpr Part kLaunchPart = kHead;
/// Where blood spurts when a joint tears, and where sparks sit.
constexpr Part kBloodSpurt = kTorso;
/// The hand: its children are the firearm pieces, kind n at child n - 1.
constexpr Part kWeaponHolder = kLowerArm;
/// The gun button's shot: from the firearm in the hand, this far off in world axes, turned
/// about the hand by the hand's angle and kHandShotTilt degrees. The pieces in the hand sit where
/// that brings the shot to their muzzle (scene/StickmenTemplates).
constexpr host::Vec2 kHandShot{1.3f, -0.5f};
constexpr float kHandShotTilt = 20;
/// The forearm's angle while a standing stickman holds out a firearm: level, toward +x.
constexpr float kAimingForearmAngle = 90;

/// Children of the head: a face slot, then the helmet picture (inactive until one is put on).
enum HeadChild : size_t { kFace, kHelmetPicture };

/// Entries of the stickman's collider list (`stick::childrens`) that carry the pose motors.
/// The root has no collider, so entry i is part i.
constexpr size_t kPoseEntries[] = {kHead,         kPelvis,   kUpperLeg,
                                   kBackUpperLeg, kLowerLeg, kBackLowerLeg};
/// Entries whose rotation is frozen while the stickman stands.
constexpr size_t kFrozenEntries[] = {kUpperLeg, kBackUpperLeg, kLowerLeg, kBackLowerLeg};
/// The collider list entry of the weapon holder.
constexpr size_t kWeaponHolderEntry = kWeaponHolder;

/// True for the tag of a stickman's head, torso or limb.
bool isPartTag(std::string_view tag);
/// True for an object tagged as a stickman's head, torso or limb.
bool isPart(const host::Object& o);

/// Part `p` of the stickman whose root is `root`, or null when it is missing.
host::Object* part(const host::Object* root, Part p);
/// The helmet picture of the stickman whose root is `root`, or null.
host::Object* helmetPicture(const host::Object* root);
/// The firearm piece of kind `kind` (1 to 5) in the hand of the stickman at `root`, or null.
host::Object* firearmPiece(const host::Object* root, int kind);

/// The stickman a part belongs to: the `stick` on the part's parent, or null.
stick* ownerOf(const host::Object* part);
/// The stickman `o` is a part of: null unless `o` is tagged as a head, torso or limb. What a
/// weapon or a hazard asks of whatever touched it.
stick* touchedStickman(const host::Object& o);

}  // namespace stickman
