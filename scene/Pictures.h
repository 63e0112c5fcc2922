#pragma once
#include <string>

#include "host/core/Object.h"
#include "host/render/SpriteRenderer.h"

namespace scene {

/// Gives an object its picture, drawn at `order` within `layer`. Every template and the
/// playfield dress their objects through this one helper.
host::SpriteRenderer* addPicture(host::Object* o, const host::Sprite* sprite, int order = 0,
                                 const std::string& layer = "Default");

}  // namespace scene
