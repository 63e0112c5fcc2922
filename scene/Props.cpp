/*
 * Builds inactive template objects: a bare root first, then the components that make it a prop,
 * with the collider derived from the picture's size.
 */
#include "scene/Props.h"

#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "scene/Pictures.h"
#include "stickmen/stickPress.h"

namespace scene {

host::Object* inactiveRoot(host::World& world, const char* name) {
  host::Object* o = world.create(name);
  o->setActive(false);
  return o;
}

host::Object* buildProp(host::World& world, const PropDef& def) {
  host::Object* o = inactiveRoot(world, def.name);
  o->setTag(def.tag);
  const host::Sprite* picture = world.assets().sprite(def.name);
  addPicture(o, picture, def.order);
  // A 2 by 1 picture at the default fit of 0.9 gives a 1.8 by 0.9 box; a round prop uses only the
  // width, giving radius 0.9.
  host::Vec2 size = (picture ? picture->size : host::Vec2{0.5f, 0.5f}) * def.fit;
  o->add<host::Rigidbody>()->mass = def.mass;
  auto* shape = o->add<host::Collider>();
  if (def.round) {
    shape->shape = host::ShapeKind::circle;
    shape->radius = size.x / 2;
  } else {
    shape->size = size;
  }
  o->add<stickPress>()->father = o;
  o->add<host::AudioSource>()->clip = def.clip ? world.assets().clip(def.clip) : nullptr;
  return o;
}

}  // namespace scene
