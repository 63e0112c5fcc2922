/*
 * Checks the tank's own speed when it touches a body part, and fells the standing owner, who
 * bleeds at that part.
 */
#include "weapons/tank.h"

#include <cmath>

#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

bool tank::fast() const {
  auto* body = object().get<host::Rigidbody>();
  if (!body) return false;
  host::Vec2 v = body->velocity();
  // Each axis is tested alone and strictly: (-6.5, 0) fells, (6, 4) does not.
  return std::fabs(v.y) > kFellingFall || std::fabs(v.x) > kFellingDrive;
}

void tank::onCollisionEnter(const host::Collision& c) {
  host::Object* part = c.object.get();
  if (!part || !stickman::isPart(*part) || !fast()) return;
  stick* s = stickman::ownerOf(part);
  if (!s || !s->stay) return;
  s->cry();
  s->stayOff();
  s->createKrv(part->position().xy());
}

STICKBOX_BEHAVIOUR(tank);
