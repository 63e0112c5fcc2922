#pragma once
#include <string>

#include "host/core/World.h"

namespace scene {

/// Where a stickman's root goes for it to stand on ground whose top is at `groundTop`.
float standingRootY(float groundTop);

/// An inactive stickman template: a root tagged "stick" with `stick`, a voice and a health
/// bar, and eleven jointed parts drawn with the art of `artPrefix` ("stick", "zombie1", ...).
/// Its collider list is filled already, so copies can be hurt before their first frame.
host::Object* buildStickmanTemplate(host::World& world, const std::string& name,
                                    const std::string& artPrefix, int stickIndex);

}  // namespace scene
