#include "scene/WeaponTemplates.h"

#include <string>

#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "scene/Pictures.h"
#include "scene/Props.h"
#include "stickmen/stickPress.h"
#include "weapons/BulletTracer.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"
#include "weapons/spric.h"
#include "weapons/spricAndWeapons.h"

namespace scene {

namespace {

// A bullet takes all of the 1500 shot force in one 0.02 s step: 1500 × 0.02 / 0.4 = 75 units
// per second, across a 20-unit screen in about a quarter of a second and below Box2D's
// per-step travel limit of 2 units. Continuous collision keeps it from passing a 0.2-wide torso.
constexpr float kBulletMass = 0.4f;
constexpr float kBulletGravity = 0.25f;
constexpr float kSyringeMass = 0.3f;

struct ItemDef {
  const char* name;
  const char* tag;
  const char* clip;
  float mass;  // kilograms
  bool round;  // a circle collider instead of a box
};

constexpr ItemDef kItems[] = {
    {"puska1", "gun", "shot1", 0.6f, false},       // pistol
    {"puska2", "gun", "shot2", 1.2f, false},       // assault rifle
    {"puska3", "gun", "shot3", 1.1f, false},       // shotgun
    {"puska4", "gun", "shot4", 0.9f, false},       // SMG
    {"puska5", "gun", "shot5", 1.6f, false},       // sniper rifle
    {"noz1", "noz", "slash", 0.4f, false},         // knife
    {"noz2", "noz", "slash", 0.6f, false},         // machete
    {"suriken1", "noz", "slash", 0.2f, true},      // throwing star
    {"sekira1", "noz", "slash", 1.0f, false},      // axe
    {"hokejStap1", "noz", "strike", 0.8f, false},  // hockey stick
    {"kljuc1", "noz", "strike", 0.7f, false},      // wrench
    {"soker1", "soker", "zap", 0.5f, false},       // shocker
    {"busilica1", "busilica", "drill", 1.2f, false},
};

host::Vec2 addSprite(host::Object* o, const host::Sprite* picture, int order) {
  addPicture(o, picture, order);
  return picture ? picture->size : host::Vec2{0.5f, 0.2f};
}

host::Object* buildBullet(host::World& world) {
  host::Object* o = inactiveRoot(world, kBulletTemplate);
  host::Vec2 size = addSprite(o, world.assets().sprite("bullet"), 4);
  auto* body = o->add<host::Rigidbody>();
  body->mass = kBulletMass;
  body->gravityScale = kBulletGravity;
  body->bullet = true;
  auto* shape = o->add<host::Collider>();
  shape->size = size;
  shape->friction = 0.1f;
  o->add<metak1>();
  // A streak behind it while it flies fast: from a faint tail to a bright head.
  auto* streak = o->add<host::LineRenderer>();
  streak->points = {{}, {}};
  streak->startWidth = 0.02f;
  streak->endWidth = 0.06f;
  streak->startColor = {1, 0.85f, 0.4f, 0};
  streak->endColor = {1, 0.95f, 0.7f, 0.9f};
  streak->material = world.assets().material("rope");
  streak->sortingOrder = 3;
  streak->enabled = false;
  o->add<BulletTracer>();
  return o;
}

host::Object* buildSpark(host::World& world) {
  host::Object* o = inactiveRoot(world, kSparkTemplate);
  addPicture(o, world.assets().sprite("spark"), 0, "Front");
  return o;
}

// A hand item the finger can take: its picture, body, collider (the whole picture), grab and
// sound source.
host::Object* buildHandItem(host::World& world, const ItemDef& def) {
  return buildProp(world, {def.name, def.tag, def.clip, def.mass, def.round, 6, 1.0f});
}

void buildItem(host::World& world, const ItemDef& def, host::Object* bullet, host::Object* spark) {
  auto* weapon = buildHandItem(world, def)->add<puska>();
  weapon->metak = bullet;
  weapon->strujaEffect = spark;
}

void buildSyringe(host::World& world, int number) {
  std::string name = kSyringeTemplate + std::to_string(number);
  host::Object* o = buildHandItem(world, {name.c_str(), "spric", "inject", kSyringeMass, false});
  auto* syringe = o->add<spric>();
  syringe->spricNumber = number;
  syringe->spricSound = world.assets().clip("inject");
  o->add<spricAndWeapons>();
}

}  // namespace

void buildWeaponTemplates(host::World& world) {
  host::Object* bullet = buildBullet(world);
  host::Object* spark = buildSpark(world);
  for (const ItemDef& def : kItems) buildItem(world, def, bullet, spark);
  for (int number = 1; number <= kSyringeCount; ++number) buildSyringe(world, number);
}

}  // namespace scene
