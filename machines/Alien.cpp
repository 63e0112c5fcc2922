/*
 * Two endless routines, both started in awake, run side by side: one flips walk and draws a new
 * side, the other plays the call. update reads walk and side each frame to set the body's sideways
 * speed. Touching a stickman is handled apart from both, so a standing alien hurts as well.
 */
#include "machines/Alien.h"

#include "host/render/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

void Alien::fields(host::Fields& f) {
  f("walk", walk);
  f("side", side);
  f("scale", scale);
}

void Alien::awake() {
  startRoutine(WaitAndChangeWalk());
  startRoutine(WaitAndPlaySound());
}

void Alien::update() {
  if (!walk) return;
  // The body's own vertical speed is passed back in, so walking does not cancel a fall.
  if (auto* body = object().get<host::Rigidbody>())
    body->setVelocity({side * kWalkSpeed, body->velocity().y});
}

void Alien::onTriggerEnter(host::Collider& other) {
  stick* s = stickman::touchedStickman(other.object());
  if (!s || !s->stay) return;
  s->cry();
  s->minusHealth(kHurt);
}

host::Routine Alien::WaitAndChangeWalk() {
  for (;;) {
    co_await host::wait(static_cast<float>(world().random().range(2, 10)));
    walk = !walk;
    if (auto* animator = object().get<host::Animator>())
      animator->setTrigger(walk ? "walk" : "stay");
    // range(0, 2) gives 0 or 1, so side becomes -1 or 1. Used as a factor on the x scale below, -1
    // mirrors the picture to face the way it walks.
    side = 2 * world().random().range(0, 2) - 1;
    object().setLocalScale({scale * side, scale, 0});
  }
}

host::Routine Alien::WaitAndPlaySound() {
  for (;;) {
    co_await host::wait(static_cast<float>(world().random().range(7, 14)));
    if (auto* call = object().get<host::AudioSource>()) call->play();
  }
}

STICKBOX_BEHAVIOUR(Alien);
