/*
 * Drives a held weapon from the physics step: it is aimed first and then, unless its tag is a
 * melee one, fires by timer. Strikes come through collisions instead: they need a held weapon
 * whose tag is not "gun", and set `col` to block more strikes until the cooldown ends. Shot
 * interval and cooldown share `timer`.
 */
#include "weapons/puska.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "weapons/AimAtTorso.h"
#include "weapons/StickmanHit.h"
#include "weapons/metak1.h"

namespace {

bool isMeleeTag(const std::string& tag) {
  return tag == "noz" || tag == "soker" || tag == "busilica";
}

}  // namespace

void puska::fields(host::Fields& f) {
  f("metak", metak);
  f("rot_z", rot_z);
  f("diff", diff);
  f("timer", timer);
  f("col", col);
  f("strujaEffect", strujaEffect);
}

bool puska::held() const { return stickPress::isHeld(object()); }

// Not the opposite of `strikes`: a weapon whose tag is neither "gun" nor a melee one does both.
bool puska::shoots() const { return !isMeleeTag(object().tag()); }
bool puska::strikes() const { return object().tag() != "gun"; }

void puska::fixedUpdate() {
  float step = world().time().fixedDeltaTime;
  // Comes before the held test, so that a cooldown runs out even after the weapon is let go.
  coolDown(step);
  if (!held()) return;
  aim();
  if (!shoots()) return;
  // Stands still while the weapon is not held, and counts on from there when it is held again.
  timer += step;
  if (timer > kShotInterval) {
    fire();
    timer = 0;
  }
}

void puska::coolDown(float step) {
  if (!col) return;
  timer += step;
  if (timer > kStrikeCooldown) {
    timer = 0;
    col = false;
  }
}

void puska::aim() {
  std::optional<TorsoAim> aim = aimAtNearestTorso(world(), object().position());
  if (!aim) return;
  diff = aim->diff;
  rot_z = aim->angle;
  object().setRotation(rot_z);
}

void puska::fire() {
  host::Object* bulletTemplate = metak.get();
  if (!bulletTemplate) return;
  host::Vec3 at = object().position();
  host::Object* bullet = world().instantiate(bulletTemplate, {at.x + kMuzzleOffset, at.y, at.z}, 0);
  auto* flight = bullet->get<metak1>();
  // The bullet starts 0.5 to the right and is swung about the weapon's centre: with the weapon at
  // 90 degrees it ends 0.5 above it, turned by 90 as well.
  if (flight) flight->RotateAround(at.xy(), object().rotation());
  bullet->setActive(true);
  // The muzzle of a long gun lies beyond the bullet's starting point: the bullet must not hit
  // the gun that fires it.
  for (host::Collider* own : object().getInChildren<host::Collider>())
    for (host::Collider* shot : bullet->getInChildren<host::Collider>())
      world().physics().ignoreCollision(own, shot);
  // The line from the weapon's centre to the swung bullet gives the direction of the push. A
  // bullet without `metak1` is not swung, so it is pushed along world +x.
  if (auto* body = bullet->get<host::Rigidbody>())
    body->addForce((bullet->position().xy() - at.xy()).normalized() * kShotForce);
  // The bullet looks up its damage by this weapon's name.
  if (flight) flight->father = &object();
  playOwnSound();
}

void puska::onCollisionEnter(const host::Collision& c) {
  if (!c.object || col || !strikes() || !held()) return;
  if (stick* s = stickman::touchedStickman(*c.object)) strike(*s, c);
}

void puska::strike(stick& s, const host::Collision& c) {
  if (s.stay) {
    s.cry();
    applyStrike(s);
  }
  const std::string& name = object().name();
  if (host::World::isCopyOf(name, "soker1")) {
    showSpark(s);
    playOwnSound();
  } else {
    if (host::World::isCopyOf(name, "busilica1")) s.deleteJoints();
    playOwnSound();
    s.createKrv(contactPoint(c));
  }
  // Set after striking a fallen stickman too, who bleeds or sparks but takes no blow.
  col = true;
}

void puska::applyStrike(stick& s) {
  // `busilica1` has no row in the blow table: it takes no health here and works through
  // `deleteJoints` instead.
  const MeleeBlow* blow = meleeBlow(object().name());
  if (!blow) return;
  if (blow->damage > 0) s.minusHealth(blow->damage);
  if (blow->felling) s.stayOff();
}

void puska::showSpark(stick& s) {
  host::Object* spot = stickman::part(&s.object(), stickman::kBloodSpurt);
  host::Object* sparkTemplate = strujaEffect.get();
  if (!spot || !sparkTemplate) return;
  host::Object* spark = world().instantiate(sparkTemplate, spot->position(), 0);
  spark->setActive(true);
  spark->setRotation(spot->rotation());
  world().destroy(spark, kSparkLife);
}

void puska::playOwnSound() {
  if (auto* sound = object().get<host::AudioSource>()) sound->play();
}

STICKBOX_BEHAVIOUR(puska);
