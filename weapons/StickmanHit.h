#pragma once
// What every weapon needs on touching a stickman: where the touch was, and how much a blow or a
// bullet takes, by the copy name of the weapon that dealt it.

#include <string_view>

#include "host/core/Contact.h"
#include "host/core/Object.h"
#include "host/core/Vec.h"

/// The first contact point, or the touched object's position when the contact has none.
host::Vec2 contactPoint(const host::Collision& c);

/// Health a bullet takes from a standing stickman, by the copy name of the weapon that fired
/// it; 0 for anything else.
int bulletDamage(std::string_view fatherName);

/// What a melee weapon's blow does to a standing stickman.
struct MeleeBlow {
  std::string_view templateName;  ///< the weapon's template; its copies strike
  int damage;                     ///< health taken; 0 for none
  bool felling;                   ///< the blow fells the stickman at once
};

/// The blow of a melee weapon by its copy name, or null for a weapon without one.
const MeleeBlow* meleeBlow(std::string_view copyName);
