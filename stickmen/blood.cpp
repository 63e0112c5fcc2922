#include "stickmen/blood.h"

#include "director/GameSettings.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"

void blood::fields(host::Fields& f) {
  f("timer", timer);
  f("go", go);
  f("childrens", childrens);
  f("scale", scale);
}

void blood::start() {
  if (auto* splat = object().get<host::AudioSource>()) splat->play();
  childrens.clear();
  for (host::Collider* c : object().getInChildren<host::Collider>()) childrens.emplace_back(c);
  host::Random& random = world().random();
  for (auto& entry : childrens) {
    host::Collider* drop = entry.get();
    if (!drop) continue;
    scale = random.range(0.2f, 0.5f);
    host::Object& o = drop->object();
    o.setLocalScale({scale, scale, o.localScale().z});
    drop->rebuild();  // the shape follows the new size
    float x = random.range(-150.0f, 150.0f);
    float y = random.range(-150.0f, 150.0f);
    if (host::Rigidbody* body = drop->attachedRigidbody()) body->addForce({x, y});
  }
  showAsThePlayerChose();
}

// "Less" shows every second drop, "off" none; the drops are there all the same, so what tests
// for blood (blasts and the magnet pass it over) finds it as ever.
void blood::showAsThePlayerChose() {
  int shown = GameSettings::bloodShown(world());
  if (shown == GameSettings::bloodOn) return;
  size_t i = 0;
  for (auto& entry : childrens)
    if (host::Collider* drop = entry.get()) {
      bool hide = shown == GameSettings::bloodOff || i++ % 2 == 1;
      if (!hide) continue;
      for (host::SpriteRenderer* picture : drop->object().getAll<host::SpriteRenderer>())
        picture->enabled = false;
    }
}

void blood::update() {
  if (!go) return;
  timer += world().time().deltaTime;
  if (timer > 2) world().destroy(&object());
}

STICKBOX_BEHAVIOUR(blood);
