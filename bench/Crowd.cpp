#include "bench/Crowd.h"

#include <stdexcept>
#include <string>

#include "host/Collider.h"
#include "host/Settings.h"
#include "scene/Bootstrap.h"
#include "stickmen/stickPress.h"

namespace bench {

namespace {
constexpr float kGroundTop = -4;
constexpr float kStandHeight = 1.1f;  // a stickman's root above the ground it stands on
constexpr float kSpacing = 1.2f;
}  // namespace

Crowd::Crowd(uint64_t seed) : world_(std::make_unique<host::World>(seed)) {
  host::World& w = *world_;
  scene::startGame(w, host::Settings::load(scene::defaultSettingsPath()));
  w.step(0.02f);  // the scene's own first frame
}

void Crowd::populate(int stickmen) {
  stickmen_ = stickmen;
  addFloor(stickmen * kSpacing * 0.5f + 20);
  addStickmen();
  holdWeapon();
}

void Crowd::addFloor(float halfWidth) {
  host::Object* floor = world_->create("BenchFloor");
  floor->setPosition(host::Vec2{0, kGroundTop - 1});
  auto* c = floor->add<host::Collider>();
  c->size = {halfWidth * 2, 2};
  c->friction = 0.9f;
}

void Crowd::addStickmen() {
  host::Object* original = world_->find("Stick");
  if (!original) throw std::runtime_error("the scene has no \"Stick\" template");
  float left = -(stickmen_ - 1) * kSpacing * 0.5f;
  for (int i = 0; i < stickmen_; ++i) {
    bool dropped = i % 4 == 3;
    host::Vec3 at{left + i * kSpacing, kGroundTop + kStandHeight + (dropped ? 3.0f : 0), 0};
    host::Object* man = world_->instantiate(original, at, dropped ? 70.0f : 0);
    man->setActive(true);
    for (auto& child : man->children())
      if (auto* rb = child ? child->get<host::Rigidbody>() : nullptr) parts_.emplace_back(rb);
  }
  world_->awakenPending();
}

void Crowd::holdWeapon() {
  // A knife: it aims at the nearest torso every step like a gun, but makes no bullets, so both
  // worlds keep the same bodies and the comparison stays fair.
  host::Object* knife = world_->find("noz1");
  if (!knife) return;
  host::Object* copy = world_->instantiate(knife, {0, kGroundTop + 5, 0}, 0);
  copy->setActive(true);
  if (auto* rb = copy->get<host::Rigidbody>()) rb->setBodyType(host::BodyType::kinematic);
  if (auto* grab = copy->get<stickPress>()) grab->press = true;
}

void Crowd::push(size_t part, host::Vec2 force) {
  if (part < parts_.size())
    if (host::Rigidbody* rb = parts_[part].get()) rb->addForce(force);
}

}  // namespace bench
