#include "scene/HazardTemplates.h"

#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Animator.h"
#include "machines/Alien.h"
#include "machines/AlienBrod.h"
#include "machines/Maska.h"
#include "machines/Ringla.h"
#include "machines/Rotate.h"
#include "machines/Sun.h"
#include "machines/lavaBucket.h"
#include "machines/skakaonica.h"
#include "machines/tesla.h"
#include "machines/teslaEffect.h"
#include "machines/traka.h"
#include "scene/Pictures.h"
#include "stickmen/stickPress.h"

namespace scene {

namespace {

constexpr int kItemOrder = 6;
// The tesla coil throws each part of a stickman that enters its field either way, often back
// into itself: it is heavy and never tips, so it stands where it was put.
constexpr float kCoilMass = 1000;

// A grabbable prop: its picture, a body of `mass` and a box the size of the picture.
host::Object* prop(host::World& world, host::Object* root, const char* name, const char* art,
                   float mass, host::Vec2 at = {}) {
  host::Object* o = root ? world.create(name, root) : world.create(name);
  if (!root) o->setActive(false);
  o->setLocalPosition({at.x, at.y, 0});
  const host::Sprite* sprite = world.assets().sprite(art);
  addPicture(o, sprite, kItemOrder);
  o->add<host::Rigidbody>()->mass = mass;
  o->add<host::Collider>()->size = sprite ? sprite->size : host::Vec2{0.5f, 0.5f};
  o->add<stickPress>()->father = root ? root : o;
  return o;
}

host::Collider* triggerArea(host::Object* o, host::Vec2 size, host::Vec2 offset) {
  auto* area = o->add<host::Collider>();
  area->size = size;
  area->offset = offset;
  area->isTrigger = true;
  return area;
}

host::AudioSource* sound(host::World& world, host::Object* o, const char* clip) {
  auto* source = o->add<host::AudioSource>();
  source->clip = world.assets().clip(clip);
  return source;
}

void buildHotPlate(host::World& world) {
  host::Object* plate = prop(world, nullptr, "ringla1", "ringla1", 3);
  plate->get<host::Collider>()->size = {1.4f, 0.28f};
  plate->get<host::Collider>()->offset = {0, -0.04f};
  triggerArea(plate, {1.2f, 0.3f}, {0, 0.2f});  // whatever rests on top
  sound(world, plate, "sizzle");
  plate->add<Ringla>();
}

// A bucket is open at the top: two walls and a floor, and the lava between them.
void buildLavaBucket(host::World& world) {
  host::Object* bucket = prop(world, nullptr, "lavaBucket1", "lavaBucket1", 4);
  auto* floor = bucket->get<host::Collider>();
  floor->size = {0.9f, 0.12f};
  floor->offset = {0, -0.42f};
  for (float side : {-1.0f, 1.0f}) {
    auto* wall = bucket->add<host::Collider>();
    wall->size = {0.12f, 0.9f};
    wall->offset = {side * 0.5f, 0};
  }
  triggerArea(bucket, {0.86f, 0.7f}, {0, -0.05f});
  bucket->add<lavaBucket>()->aSource = sound(world, bucket, "lava");
}

void buildSun(host::World& world) {
  host::Object* sun = prop(world, nullptr, "sun1", "sun1", 2);
  auto* disc = sun->get<host::Collider>();
  disc->shape = host::ShapeKind::circle;
  disc->radius = 0.42f;
  auto* glow = triggerArea(sun, {}, {});
  glow->shape = host::ShapeKind::circle;
  glow->radius = 0.6f;
  // It hangs in the sky where it is put, and drifts back to rest when knocked.
  auto* body = sun->get<host::Rigidbody>();
  body->gravityScale = 0;
  body->linearDamping = 3;
  body->angularDamping = 3;
  sound(world, sun, "sun");
  sun->add<Sun>()->minus = 2;
}

host::Object* buildTeslaSpark(host::World& world) {
  host::Object* spark = world.create(kTeslaSparkTemplate);
  spark->setActive(false);
  addPicture(spark, world.assets().sprite("spark2"), 0, "Front");
  spark->add<teslaEffect>();
  return spark;
}

void buildTeslaCoil(host::World& world) {
  host::Object* coil = prop(world, nullptr, "tesla1", "tesla1", kCoilMass);
  coil->get<host::Collider>()->size = {0.45f, 1.7f};
  coil->get<host::Rigidbody>()->freezeRotation = true;
  triggerArea(coil, {0.75f, 1.8f}, {});
  auto* shock = coil->add<tesla>();
  shock->aSource = sound(world, coil, "zap");
  shock->struja = buildTeslaSpark(world);
}

void buildAlien(host::World& world) {
  host::Object* alien = prop(world, nullptr, "alien1", "alien1", 1);
  alien->get<host::Collider>()->size = {0.4f, 0.85f};
  alien->get<host::Rigidbody>()->freezeRotation = true;
  triggerArea(alien, {0.55f, 0.9f}, {});
  sound(world, alien, "alien");
  auto* animator = alien->add<host::Animator>();
  const host::Assets& art = world.assets();
  animator->addState({"stay", {art.sprite("alien1")}, 1, true});
  animator->addState({"walk", {art.sprite("alien1_walk1"), art.sprite("alien1_walk2")}, 6, true});
  alien->add<Alien>()->scale = 1;
}

void buildSaucer(host::World& world) {
  host::Object* saucer = prop(world, nullptr, "alienBrod1", "alienBrod1", 3);
  saucer->get<host::Collider>()->size = {1.8f, 0.36f};
  saucer->get<host::Collider>()->offset = {0, -0.1f};
  auto* dome = saucer->add<host::Collider>();
  dome->shape = host::ShapeKind::circle;
  dome->radius = 0.32f;
  dome->offset = {0, 0.08f};
  sound(world, saucer, "saucer");
  saucer->add<AlienBrod>();
}

void buildTrampoline(host::World& world) {
  host::Object* tramp = prop(world, nullptr, "skakaonica1", "skakaonica1", 4);
  tramp->get<host::Collider>()->size = {1.7f, 0.24f};
  tramp->get<host::Collider>()->offset = {0, -0.02f};
  // The springy bed senses what has landed on it (a hair inside its top), not what falls past
  // above it: a stickman is thrown from rest on the bed, as high whatever height he fell from.
  triggerArea(tramp, {1.2f, 0.06f}, {0, 0.067f});
  sound(world, tramp, "boing");
  tramp->add<skakaonica>();
}

// A stand with a roller on a hinge on top of it; the roller spins, the stand stays.
void buildConveyorRoller(host::World& world) {
  host::Object* root = world.create("traka1");
  root->setActive(false);
  host::Object* stand = prop(world, root, "stand", "traka1_frame", 5, {0, -0.3f});
  host::Object* roller = prop(world, root, "roller", "traka1_roller", 1, {0, 0.3f});
  auto* wheel = roller->get<host::Collider>();
  wheel->shape = host::ShapeKind::circle;
  wheel->radius = 0.3f;
  wheel->friction = 1;
  auto* axle = roller->add<host::HingeJoint>();
  axle->connectedBody = stand->get<host::Rigidbody>();
  sound(world, roller, "roller");
  roller->add<traka>();
}

// A star on a pole that keeps turning about its upright axis.
void buildRotator(host::World& world) {
  host::Object* pole = prop(world, nullptr, "rotate1", "rotate1_stand", 2);
  pole->get<host::Collider>()->size = {0.5f, 1};
  host::Object* star = world.create("star", pole);
  star->setLocalPosition({0, 0.75f, 0});
  addPicture(star, world.assets().sprite("rotate1_star"), kItemOrder + 1);
  star->add<Rotate>();
}

void buildHelmet(host::World& world) {
  host::Object* helmet = prop(world, nullptr, "skafander", "skafander", 0.5f);
  auto* bubble = helmet->get<host::Collider>();
  bubble->shape = host::ShapeKind::circle;
  bubble->radius = 0.3f;
  helmet->add<Maska>();
}

}  // namespace

void buildHazardTemplates(host::World& world) {
  buildHotPlate(world);
  buildLavaBucket(world);
  buildSun(world);
  buildTeslaCoil(world);
  buildAlien(world);
  buildSaucer(world);
  buildTrampoline(world);
  buildConveyorRoller(world);
  buildRotator(world);
  buildHelmet(world);
}

}  // namespace scene
