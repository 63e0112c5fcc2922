#pragma once
#include "host/core/Assets.h"

namespace scene {

/// Puts each picture of the shipped art into the atlas of its kind, so that what is drawn
/// together comes from one texture: every stickman skin with its health bar ("crowd"), the
/// items and machines ("items"), blasts, sparks and blood ("effects"), and the controls
/// ("ui"). The backgrounds, a screen each, keep textures of their own.
void sortPicturesIntoAtlases(host::Assets& assets);

}  // namespace scene
