#pragma once
// What every weapon does on touching a stickman: tell a body part from anything else and make
// the stickman cry.

#include "host/Contact.h"
#include "host/Object.h"
#include "host/Vec.h"

class stick;

/// True for a stickman's head, torso or limb ("glava", "telo1", "stick").
bool isStickmanPart(const host::Object& o);
/// Plays one of the world's two death cries on the stickman's own voice.
void playDeathCry(stick& s);
/// The first contact point, or the touched object's position when the contact has none.
host::Vec2 contactPoint(const host::Collision& c);
