/*
 * Draws a streak behind a fast body, a two-point line reset from its velocity on each update and
 * hidden at low speed.
 */
#include "weapons/BulletTracer.h"

#include "host/core/Object.h"
#include "host/physics/Rigidbody.h"
#include "host/render/LineRenderer.h"

void BulletTracer::update() {
  auto* line = object().get<host::LineRenderer>();
  auto* body = object().get<host::Rigidbody>();
  if (!line || !body) return;
  host::Vec2 v = body->velocity();
  line->enabled = v.magnitude() > fastSpeed;
  if (!line->enabled) return;
  host::Vec2 at = object().position().xy();
  // The streak is as long as the way covered in `span` seconds.
  host::Vec2 tail = at - v * span;
  line->setPosition(0, {tail.x, tail.y, 0});
  line->setPosition(1, {at.x, at.y, 0});
}

STICKBOX_BEHAVIOUR(BulletTracer);
