/*
 * Runs a bullet from its timer and its collisions. Its one hit is spent on the first stickman
 * touched, standing or fallen; touching anything else leaves `contact` unset, so it can still hurt
 * someone later.
 */
#include "weapons/metak1.h"

#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "weapons/StickmanHit.h"

void metak1::fields(host::Fields& f) {
  f("timer", timer);
  f("contact", contact);
  f("father", father);
}

void metak1::update() {
  timer += world().time().deltaTime;
  if (timer > kLifetime) world().destroy(&object());
}

void metak1::onCollisionEnter(const host::Collision& c) {
  stick* s = c.object && !contact ? stickman::touchedStickman(*c.object) : nullptr;
  if (!s) return;
  if (s->stay) {
    s->cry();
    // Without a known weapon the damage is 0: the stickman cries and bleeds but keeps his health.
    int damage = father ? bulletDamage(father->name()) : 0;
    if (damage > 0) s->minusHealth(damage);
  }
  s->createKrv(contactPoint(c));
  contact = true;
}

void metak1::RotateAround(host::Vec2 point, float angle) {
  host::Vec3 p = object().position();
  host::Vec2 turned = point + (p.xy() - point).rotated(angle);
  object().setPosition(host::Vec3(turned, p.z));
  object().setRotation(object().rotation() + angle);
}

STICKBOX_BEHAVIOUR(metak1);
