/*
 * When a part of a stickman in kTeslaVictims enters, his health is set to zero, the part is thrown
 * and he is felled if still standing. Sparks are then copied from struja through spark, and his
 * cry and the coil's own sound follow. A root outside that set, or one without a stick, gets no
 * reaction at all.
 */
#include "machines/tesla.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/stick.h"
#include "director/display.h"

void tesla::fields(host::Fields& f) {
  f("aSource", aSource);
  f("struja", struja);
}

void tesla::onTriggerEnter(host::Collider& other) {
  host::Object& part = other.object();
  host::Object* root = part.parent();
  if (!root || !stickman::kTeslaVictims.contains(*root)) return;
  stick* s = root->get<stick>();
  if (!s) return;
  s->health = 0;
  host::Random& random = world().random();
  int k = random.range(0, 2);
  // k is 0 or 1, so the force is -30000 or 30000 along x. It acts on the touching part alone.
  if (auto* body = part.get<host::Rigidbody>()) body->addForce({(2 * k - 1) * kThrow, 0});
  if (s->stay) s->stayOff();
  host::Vec2 coil = object().position().xy();
  for (int i = 0; i < kSparksAround; ++i) {
    // The sparks spread around a point 1 above the coil's position: for a coil at (4, 1), x lies
    // between 2.5 and 5.5 and y between 1.6 and 2.4.
    float u = random.range(-1.5f, 1.5f);
    float v = random.range(-0.4f, 0.4f);
    spark({coil.x + u, coil.y + 1 + v}, random.range(0.0f, 360.0f));
  }
  host::Vec2 touched = part.position().xy();
  float w = random.range(-0.5f, 0.5f);
  spark({touched.x + w, touched.y}, random.range(0.0f, 360.0f));
  s->cry();
  if (host::AudioSource* zap = aSource.get()) zap->play();
}

void tesla::spark(host::Vec2 at, float angle) {
  host::Object* copy = world().instantiate(struja.get(), {at.x, at.y, 0}, angle);
  if (!copy) return;
  display* d = display::find(world());
  auto* picture = copy->get<host::SpriteRenderer>();
  int m = world().random().range(0, 4);
  if (d && picture && static_cast<size_t>(m) < d->strujaEffects.size())
    picture->sprite = d->strujaEffects[m];
  // Switched on last, once its picture is chosen. If no picture was found, the spark still shows
  // with the template's own.
  copy->setActive(true);
}

STICKBOX_BEHAVIOUR(tesla);
