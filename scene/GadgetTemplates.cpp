/*
 * Builds the switchable gadgets by taking a finished prop from buildProp and adjusting its body,
 * collider or sound before adding the behaviour. Parts that need their own picture, the wheels and
 * the light, become child objects.
 */
#include "scene/GadgetTemplates.h"

#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "machines/Lamp.h"
#include "machines/auto_.h"
#include "machines/magnet.h"
#include "scene/Pictures.h"
#include "scene/Props.h"
#include "controls/buttonGlobalGO.h"
#include "director/display.h"

namespace scene {

namespace {

// Damping holds the car near 16 units per second under its push (5000 / (200 kg × 1.5)).
constexpr float kCarMass = 200, kCarDamping = 1.5f;
constexpr float kWheelRadius = 0.27f;
// The wheels reach down to -0.57 (-0.3 less the 0.27 radius) while the shell's box ends at -0.25,
// so the car rests on its wheels.
constexpr host::Vec2 kWheels[] = {{-0.82f, -0.3f}, {0.82f, -0.3f}};

void buildCar(host::World& world) {
  host::Object* o = buildProp(world, {action_items::kCar, "Untagged", "engine", kCarMass});
  auto* body = o->get<host::Rigidbody>();
  body->linearDamping = kCarDamping;
  auto* shell = o->get<host::Collider>();
  shell->size = {2.5f, 0.6f};
  shell->offset = {0, 0.05f};
  for (host::Vec2 at : kWheels) {
    host::Object* wheel = world.create("wheel", o);
    wheel->setLocalPosition({at.x, at.y, 0});
    addPicture(wheel, world.assets().sprite("wheel"), 7);
    auto* round = wheel->add<host::Collider>();
    round->shape = host::ShapeKind::circle;
    round->radius = kWheelRadius;
    // The wheels have no joint or body of their own, so low friction keeps them from gripping
    // against the push.
    round->friction = 0.2f;
  }
  o->get<host::AudioSource>()->loop = true;
  o->add<auto_>();
}

void buildMagnet(host::World& world) {
  host::Object* o = buildProp(world, {action_items::kMagnet, "Untagged", "hum", 8});
  o->get<host::AudioSource>()->loop = true;
  o->add<magnet>();
}

void buildLamp(host::World& world, display& d) {
  host::Object* o = buildProp(world, {action_items::kLamp, "Untagged", "lampClick", 4});
  host::Object* light = world.create("light", o);
  light->setLocalPosition({0, 0.26f, 0});
  addPicture(light, world.assets().sprite("light"), 5, "Front");
  // The light starts off, in step with "lampa1", the first picture below.
  light->setActive(false);
  o->add<Lamp>();
  // Unlit picture first, lit one second.
  d.lampa = {world.assets().sprite("lampa1"), world.assets().sprite("lampa1_on")};
}

}  // namespace

void buildGadgetTemplates(host::World& world, display& d) {
  buildCar(world);
  buildMagnet(world);
  buildLamp(world, d);
}

}  // namespace scene
