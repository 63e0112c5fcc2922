#pragma once
// What every weapon needs on touching a stickman: tell a body part from anything else, and
// where the touch was.

#include "host/Contact.h"
#include "host/Object.h"
#include "host/Vec.h"

/// True for a stickman's head, torso or limb ("glava", "telo1", "stick").
bool isStickmanPart(const host::Object& o);
/// The first contact point, or the touched object's position when the contact has none.
host::Vec2 contactPoint(const host::Collision& c);
