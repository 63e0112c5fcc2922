#include "machines/auto_.h"

#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "machines/LoopingSound.h"

void auto_::fields(host::Fields& f) {
  f("go", go);
  f("timer", timer);
}

void auto_::update() {
  if (!go) return;
  keepRunningSound(object(), true);
  timer += world().time().deltaTime;
  if (timer > kDriveTime) {
    go = false;
    timer = 0;
    keepRunningSound(object(), false);
  }
  // The frame in which the time runs out still pushes.
  if (auto* body = object().get<host::Rigidbody>()) body->addForce({-kPush, 0});
}

// The scene and players' scripts know the car's behaviour as "auto".
static host::BehaviourRegistration registerAuto("auto", typeid(auto_),
                                                [] { return std::make_unique<auto_>(); });
