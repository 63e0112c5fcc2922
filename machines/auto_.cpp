#include "machines/auto_.h"

#include "host/AudioSource.h"
#include "host/Rigidbody.h"
#include "host/World.h"

void auto_::fields(host::Fields& f) {
  f("go", go);
  f("timer", timer);
}

void auto_::update() {
  if (!go) return;
  engine(true);
  timer += world().time().deltaTime;
  if (timer > kDriveTime) {
    go = false;
    timer = 0;
    engine(false);
  }
  // The frame in which the time runs out still pushes.
  if (auto* body = object().get<host::Rigidbody>()) body->addForce({-kPush, 0});
}

void auto_::engine(bool running) {
  auto* sound = object().get<host::AudioSource>();
  if (!sound || sound->isPlaying() == running) return;
  if (running)
    sound->play();
  else
    sound->stop();
}

// The scene and players' scripts know the car's behaviour as "auto".
static host::BehaviourRegistration registerAuto("auto", typeid(auto_),
                                                [] { return std::make_unique<auto_>(); });
