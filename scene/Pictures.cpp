/*
 * Gives an object a new sprite renderer with its sprite, sorting layer and order, returned for
 * further changes.
 */
#include "scene/Pictures.h"

namespace scene {

host::SpriteRenderer* addPicture(host::Object* o, const host::Sprite* sprite, int order,
                                 const std::string& layer) {
  auto* picture = o->add<host::SpriteRenderer>();
  picture->sprite = sprite;
  picture->sortingOrder = order;
  picture->sortingLayer = layer;
  return picture;
}

}  // namespace scene
