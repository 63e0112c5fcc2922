#include "machines/magnet.h"

#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "machines/LoopingSound.h"
#include "stickmen/StickmanKinds.h"

void magnet::update() {
  keepRunningSound(object(), magnetOn);
  if (magnetOn) pull();
}

// A body with several colliders in range is pulled once for each; the magnet's own body lies
// at its centre and gets nothing.
void magnet::pull() {
  host::Vec2 centre = object().position().xy();
  for (host::Collider* c : world().physics().overlapCircle(centre, kRadius)) {
    host::Object& o = c->object();
    if (stickman::isBloodSplash(o)) continue;
    auto* body = o.get<host::Rigidbody>();
    if (!body) continue;
    body->addForce((centre - body->position()).normalized() * kPull);
  }
}

STICKBOX_BEHAVIOUR(magnet);
