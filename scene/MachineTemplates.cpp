#include "scene/MachineTemplates.h"

#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "machines/Kosacica.h"
#include "machines/RunningSound.h"
#include "machines/cirkular.h"
#include "machines/vrteska.h"
#include "machines/wash.h"
#include "scene/Pictures.h"
#include "stickmen/stickPress.h"

namespace scene {

namespace {

// Masses in kilograms. The machines fling what they cut at up to 100 units/s, often straight
// back into themselves: they weigh enough not to be knocked across the world by a limb. The
// carousel flings a stickman again at every new touch, so one dropped onto its arms hammers it
// from all sides: its stand is heavy and never tips (its rotation is held), so it keeps its
// place under him rather than tumbling across the arena.
constexpr float kSawMass = 80, kMowerMass = 80, kWashMass = 80;
constexpr float kStandMass = 400, kRotorMass = 20;
// A hinge's angle is the stand's minus the arms', so a positive speed turns the arms clockwise.
constexpr float kRotorSpeed = 120;   // degrees per second
constexpr float kRotorTorque = 300;  // newton metres
constexpr int kMachineOrder = 6;

struct Box {
  host::Vec2 size, offset;
};

host::Object* templateRoot(host::World& world, const char* name) {
  host::Object* o = world.create(name);
  o->setActive(false);
  return o;
}

// A dragged piece of a machine: its picture, its body and a grab that takes `whole` with it.
host::Vec2 dress(host::World& world, host::Object* o, const char* art, float mass,
                 host::Object* whole) {
  const host::Sprite* sprite = world.assets().sprite(art);
  addPicture(o, sprite, kMachineOrder);
  o->add<host::Rigidbody>()->mass = mass;
  o->add<stickPress>()->father = whole;
  return sprite ? sprite->size : host::Vec2{1, 1};
}

host::Collider* addBox(host::Object* o, Box box, bool trigger = false) {
  auto* shape = o->add<host::Collider>();
  shape->size = box.size;
  shape->offset = box.offset;
  shape->isTrigger = trigger;
  return shape;
}

std::vector<const host::AudioClip*> cries(host::World& world) {
  return {world.assets().clip("cry1"), world.assets().clip("cry2")};
}

void buildSaw(host::World& world, host::Object* blood) {
  host::Object* o = templateRoot(world, "cirkular1");
  host::Vec2 size = dress(world, o, "cirkular1", kSawMass, o);
  auto* shape = o->add<host::Collider>();
  shape->shape = host::ShapeKind::circle;
  shape->radius = size.x / 2 * 0.92f;  // to the tooth roots
  auto* saw = o->add<cirkular>();
  saw->aSource = o->add<host::AudioSource>();
  saw->aSource2 = o->add<host::AudioSource>();
  saw->clip = cries(world);
  saw->clipBlood = world.assets().clip("cut");
  saw->blood = blood;
  auto* spin = o->add<host::AudioSource>();  // the blade's whine, for as long as it spins
  spin->clip = world.assets().clip("saw");
  o->add<RunningSound>()->source = spin;
}

// The deck and wheels are solid; the blades' reach, a little larger, is the trigger area.
void buildMower(host::World& world) {
  host::Object* o = templateRoot(world, "kosacica1");
  dress(world, o, "kosacica1", kMowerMass, o);
  addBox(o, {{1.5f, 0.52f}, {0.06f, -0.22f}});
  addBox(o, {{1.56f, 0.72f}, {0.08f, -0.16f}}, /*trigger=*/true);
  o->add<host::AudioSource>();                                       // cries
  o->add<host::AudioSource>()->clip = world.assets().clip("mower");  // the engine
  o->add<Kosacica>();
}

// The drum picture sits in the porthole; its x scale says which way it turns.
void buildWashingMachine(host::World& world) {
  host::Object* o = templateRoot(world, "wash1");
  host::Vec2 size = dress(world, o, "wash1", kWashMass, o);
  addBox(o, {size, {}});
  host::Object* drum = world.create("drum", o);
  drum->setLocalPosition({0, -0.12f, 0});
  drum->setLocalScale({-1, 1, 1});
  addPicture(drum, world.assets().sprite("wash1_drum"), kMachineOrder + 1);
  auto* machine = o->add<wash>();
  machine->aSource = o->add<host::AudioSource>();
  machine->clip = world.assets().clip("wash");
  machine->clipDeath = cries(world);
}

// A stand, and the arms on a motorised hinge at the top of its pole. The root carries no
// body: like a stickman's, it stays where it was made while its pieces move.
void buildCarousel(host::World& world) {
  host::Object* root = templateRoot(world, "vrteska1");
  host::Object* stand = world.create("stand", root);
  dress(world, stand, "vrteska1_stand", kStandMass, root);
  addBox(stand, {{1.76f, 0.18f}, {0, -0.84f}});
  addBox(stand, {{0.2f, 1.5f}, {0, -0.01f}});
  stand->get<host::Rigidbody>()->freezeRotation = true;

  host::Object* rotor = world.create("rotor", root);
  rotor->setLocalPosition({0, 0.75f, 0});
  dress(world, rotor, "vrteska1_rotor", kRotorMass, root);
  rotor->get<host::Rigidbody>()->angularDamping = 0;
  addBox(rotor, {{2.3f, 0.16f}, {}});
  addBox(rotor, {{0.16f, 2.3f}, {}});
  auto* hinge = rotor->add<host::HingeJoint>();
  hinge->connectedBody = stand->get<host::Rigidbody>();
  hinge->useMotor = true;
  hinge->motorSpeed = kRotorSpeed;
  hinge->maxMotorTorque = kRotorTorque;
  auto* arms = rotor->add<vrteska>();
  arms->aSource = rotor->add<host::AudioSource>();
  arms->clip = world.assets().clip("carousel");
}

}  // namespace

void buildMachineTemplates(host::World& world, host::Object* blood) {
  buildSaw(world, blood);
  buildMower(world);
  buildWashingMachine(world);
  buildCarousel(world);
}

}  // namespace scene
