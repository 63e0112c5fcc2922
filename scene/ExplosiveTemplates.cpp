/*
 * Assembles the explosives, heavy weapons and their effects, and links them by reference. Effects
 * come first, because the barrels, the cannon and the shell each store a pointer to a finished
 * smoke or explosion object. Most items start from buildProp and then get their own behaviour and
 * sounds, while the effects and the shell are put together by hand on an inactive root.
 */
#include "scene/ExplosiveTemplates.h"

#include "host/render/Animator.h"
#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "scene/Pictures.h"
#include "scene/Props.h"
#include "weapons/EffectLife.h"
#include "weapons/bure1.h"
#include "weapons/bureDim.h"
#include "weapons/bureExplode.h"
#include "controls/buttonGlobalGO.h"
#include "weapons/minobacac.h"
#include "weapons/minobacacRaketa.h"
#include "weapons/tank.h"
#include "weapons/top.h"
#include "director/display.h"

namespace scene {

namespace {

// Also the highest picture number, as the names run from "explosion1" to "explosion4". It must
// stay at least 1, because buildBlastEffect takes the front of the frame list.
constexpr int kExplosionFrames = 4;
constexpr float kExplosionRate = 14;  // pictures per second
// A full drum: heavy enough that flying limbs do not knock it out of a chain of barrels.
constexpr float kBarrelMass = 80;

host::Ref<host::Object> ref(host::Object* o) { return host::Ref<host::Object>(o); }

// A burst of fire that plays its pictures once and removes itself; `size` in world units.
host::Object* buildBlastEffect(host::World& world, const char* name, float size, float scale) {
  // `size` sets the picture and `scale` enlarges the whole object on top of it, so the bomb blast
  // with 1 and 3 appears three units wide.
  host::Object* o = inactiveRoot(world, name);
  host::Animator::State boom{"boom", {}, kExplosionRate, false};
  for (int i = 1; i <= kExplosionFrames; ++i)
    boom.frames.push_back(world.assets().sprite("explosion" + std::to_string(i)));
  addPicture(o, boom.frames.front(), 30, "Front")->size = {size, size};
  o->add<host::Animator>()->addState(boom);
  // The effect lives exactly as long as its pictures take: 4 / 14 is about 0.29 seconds. The rate
  // is a float, so the division keeps its fraction; between two ints it would give 0.
  o->add<EffectLife>()->life = kExplosionFrames / kExplosionRate;
  o->setLocalScale({scale, scale, 1});
  return o;
}

// A single still picture, so it needs no animator, just a short life.
host::Object* buildMuzzleFlash(host::World& world) {
  host::Object* o = inactiveRoot(world, kMuzzleFlashTemplate);
  addPicture(o, world.assets().sprite("muzzleFlash"), 30, "Front");
  o->add<EffectLife>()->life = 0.08f;
  return o;
}

// Order 25 keeps the smoke behind blasts and flashes, which use 30 in the same layer. It gets no
// EffectLife; bureDim is its one behaviour.
host::Object* buildSmoke(host::World& world) {
  host::Object* o = inactiveRoot(world, kSmokeTemplate);
  addPicture(o, world.assets().sprite("dim"), 25, "Front");
  o->add<bureDim>();
  return o;
}

void buildSmokingBarrel(host::World& world, host::Object* smoke) {
  host::Object* o = buildProp(world, {"bure1", "Untagged", nullptr, kBarrelMass});
  // The fumes reach a little round the barrel and above it.
  auto* fumes = o->add<host::Collider>();
  fumes->isTrigger = true;
  fumes->size = {1.3f, 1.6f};
  // Centred 0.35 up, the 1.6 high area runs from 0.45 below the barrel's centre to 1.15 above it.
  fumes->offset = {0, 0.35f};
  auto* b = o->add<bure1>();
  b->dim = ref(smoke);
  // The source is looked up, not added: it comes with the prop from buildProp, even though no clip
  // was named there.
  b->aSource = host::Ref<host::AudioSource>(o->get<host::AudioSource>());
  b->clip = {world.assets().clip("choke1"), world.assets().clip("choke2")};
}

void buildExplosiveBarrel(host::World& world, host::Object* explosion) {
  host::Object* o = buildProp(world, {bureExplode::kTemplate, "Untagged", nullptr, kBarrelMass});
  auto* b = o->add<bureExplode>();
  b->aSource = host::Ref<host::AudioSource>(o->get<host::AudioSource>());
  b->audioClip = world.assets().clip("blast");
  b->fuseClip = world.assets().clip("fuse");
  b->explosion = ref(explosion);
}

void buildCannon(host::World& world, host::Object* smoke, host::Object* explosion) {
  host::Object* o = buildProp(world, {"top1", "Untagged", nullptr, 60, false, 6, 0.8f});
  auto* c = o->add<top>();
  c->aSource = host::Ref<host::AudioSource>(o->get<host::AudioSource>());
  c->clip = world.assets().clip("cannon");
  c->clipDeath = {world.assets().clip("cry1"), world.assets().clip("cry2")};
  // The cannon shares the smoke of the smoking barrel and the explosion of the explosive one, so a
  // change to either effect shows in both places.
  c->dim = ref(smoke);
  c->explosion = ref(explosion);
}

// The hull takes the picture's lower part, the turret sits on it; the gun barrel has no body.
void buildTank(host::World& world) {
  host::Object* o = buildProp(world, {action_items::kTank, "Untagged", "motor", 400});
  auto* hull = o->get<host::Collider>();
  hull->size = {4.4f, 1.1f};
  hull->offset = {-0.2f, -0.4f};
  hull->friction = 0.8f;
  host::Object* turret = world.create("turret", o);
  turret->setLocalPosition({-0.5f, 0.45f, 0});
  // The turret spans 0.10 to 0.80 in height and the hull ends at 0.15, so the two boxes overlap by
  // 0.05 and leave no gap for a limb to catch in. Keep that overlap when resizing either one.
  turret->add<host::Collider>()->size = {2.0f, 0.7f};
  o->add<tank>();
}

// Returns the shell so that buildMortar can keep a reference to it. Its sound is set on its own
// source, not handed to the script as with the barrels.
host::Object* buildShell(host::World& world, host::Object* explosion) {
  host::Object* o = inactiveRoot(world, kShellTemplate);
  addPicture(o, world.assets().sprite("raketa"), 7);
  auto* body = o->add<host::Rigidbody>();
  body->mass = 1;
  body->bullet = true;
  auto* shape = o->add<host::Collider>();
  shape->shape = host::ShapeKind::circle;
  shape->radius = 0.12f;
  o->add<host::AudioSource>()->clip = world.assets().clip("mortarBlast");
  o->add<minobacacRaketa>()->explosion = ref(explosion);
  return o;
}

void buildMortar(host::World& world, display& d, host::Object* shell) {
  host::Object* o = buildProp(world, {action_items::kMortar, "Untagged", "mortar", 15});
  o->add<minobacac>()->raketa = ref(shell);
  const host::Assets& a = world.assets();
  // Positions matter here: the plain picture comes first, then the two shot pictures in sequence.
  d.spritesMinobacacRaketa = {a.sprite("minobacac1"), a.sprite("minobacac1_shot1"),
                              a.sprite("minobacac1_shot2")};
}

}  // namespace

void buildExplosiveTemplates(host::World& world, display& d) {
  host::Object* explosion = buildBlastEffect(world, kExplosionTemplate, 1, 1);
  // The pointers to this blast, the next one and the flash are dropped, so their template names
  // are what identifies them.
  buildBlastEffect(world, kBombExplosionTemplate, 1, 3);
  buildBlastEffect(world, kMuzzleBlastTemplate, 0.35f, 1);
  buildMuzzleFlash(world);
  host::Object* smoke = buildSmoke(world);
  buildSmokingBarrel(world, smoke);
  buildExplosiveBarrel(world, explosion);
  // The bombs get no script here, just the "bomb" tag; the big one weighs twice as much.
  buildProp(world, {action_items::kSmallBomb, "bomb", nullptr, 3, true});
  buildProp(world, {action_items::kBigBomb, "bomb", nullptr, 6, true});
  buildCannon(world, smoke, explosion);
  buildTank(world);
  // The shell is an argument, so it is complete before the mortar that refers to it is begun.
  buildMortar(world, d, buildShell(world, explosion));
}

}  // namespace scene
