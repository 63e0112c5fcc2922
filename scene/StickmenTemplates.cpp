#include "scene/StickmenTemplates.h"

#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "scene/Pictures.h"
#include "stickmen/GunArm.h"
#include "stickmen/JointBrokeDetect.h"
#include "stickmen/PhysicalScale.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"

namespace scene {

namespace {

using namespace stickman;

using namespace stickman::scale;

constexpr float kFootToHip = 1.1f;
// How hard a pose motor pulls back toward the pose: degrees per second per degree off.
constexpr float kPoseGain = 3;
constexpr float kPoseMaxSpeed = 400;
constexpr float kPoseRest = 0.5f;  // degrees

struct JointDef {
  int to = -1;       // part joined to, -1 for none
  host::Vec2 pin;    // joint point, in root space
  float torque = 0;  // pose motor strength (N m); 0 for a free joint
  float lower = 0, upper = 0;
  bool limited = false;
  float breakForce = 0;  // 0 never breaks
};

struct PartDef {
  const char* name;
  std::string_view tag;
  const char* art;
  bool round;
  host::Vec2 size;  // box size, or (2r, 2r)
  host::Vec2 at;    // centre, in root space
  float mass;
  int order;  // drawing order: back limbs behind, head in front
  bool frozenWhileStanding;
  JointDef joint;
};

// Root origin at the hip; the face looks to +x. Joint angles are the parent's angle minus the
// part's, so a knee bends positive and a hip swings the leg forward negative.
const PartDef kParts[kPartCount] = {
    {"head",
     kHeadTag,
     "head",
     true,
     {0.5f, 0.5f},
     {0, 1.25f},
     kHeadMass,
     8,
     false,
     {kTorso, {0, 1.0f}, kNeckTorque, -40, 40, true, kNeckBreak}},
    {"torso", kTorsoTag, "torso", false, {0.2f, 0.6f}, {0, 0.68f}, kTorsoMass, 5, false, {}},
    {"pelvis",
     kLimbTag,
     "pelvis",
     false,
     {0.2f, 0.4f},
     {0, 0.18f},
     kPelvisMass,
     4,
     false,
     {kTorso, {0, 0.38f}, kSpineTorque, -30, 30, true, 0}},
    {"upperArm",
     kLimbTag,
     "upperarm",
     false,
     {0.12f, 0.45f},
     {0, 0.725f},
     kUpperArmMass,
     7,
     false,
     {kTorso, {0, 0.95f}, 0, 0, 0, false, kArmBreak}},
    {"lowerArm",
     kLimbTag,
     "lowerarm",
     false,
     {0.12f, 0.45f},
     {0, 0.275f},
     kForearmMass,
     7,
     false,
     {kUpperArm, {0, 0.5f}, 0, -150, 0, true, kArmBreak}},
    {"backUpperArm",
     kLimbTag,
     "upperarm",
     false,
     {0.12f, 0.45f},
     {0, 0.725f},
     kUpperArmMass,
     1,
     false,
     {kTorso, {0, 0.95f}, 0, 0, 0, false, kArmBreak}},
    {"backLowerArm",
     kLimbTag,
     "lowerarm",
     false,
     {0.12f, 0.45f},
     {0, 0.275f},
     kForearmMass,
     1,
     false,
     {kBackUpperArm, {0, 0.5f}, 0, -150, 0, true, kArmBreak}},
    {"upperLeg",
     kLimbTag,
     "upperleg",
     false,
     {0.14f, 0.55f},
     {0.03f, -0.275f},
     kThighMass,
     6,
     true,
     {kPelvis, {0.03f, 0}, kHipTorque, -100, 30, true, kHipBreak}},
    {"backUpperLeg",
     kLimbTag,
     "upperleg",
     false,
     {0.14f, 0.55f},
     {-0.03f, -0.275f},
     kThighMass,
     2,
     true,
     {kPelvis, {-0.03f, 0}, kHipTorque, -100, 30, true, kHipBreak}},
    {"lowerLeg",
     kLimbTag,
     "lowerleg",
     false,
     {0.14f, 0.55f},
     {0.03f, -0.825f},
     kShinMass,
     6,
     true,
     {kUpperLeg, {0.03f, -0.55f}, kKneeTorque, 0, 140, true, kKneeBreak}},
    {"backLowerLeg",
     kLimbTag,
     "lowerleg",
     false,
     {0.14f, 0.55f},
     {-0.03f, -0.825f},
     kShinMass,
     2,
     true,
     {kBackUpperLeg, {-0.03f, -0.55f}, kKneeTorque, 0, 140, true, kKneeBreak}},
};

host::Object* buildPart(host::World& world, host::Object* root, const PartDef& def,
                        const std::string& artPrefix) {
  host::Object* part = world.create(def.name, root);
  part->setTag(std::string(def.tag));
  part->setLocalPosition({def.at.x, def.at.y, 0});
  auto* body = part->add<host::Rigidbody>();
  body->mass = def.mass;
  body->linearDamping = kPartLinearDamping;
  body->angularDamping = kPartAngularDamping;
  body->freezeRotation = def.frozenWhileStanding;
  auto* shape = part->add<host::Collider>();
  shape->shape = def.round ? host::ShapeKind::circle : host::ShapeKind::box;
  shape->radius = def.size.x * 0.5f;
  shape->size = def.size;
  shape->friction = 0.8f;
  addPicture(part, world.assets().sprite(artPrefix + "_" + def.art), def.order);
  part->add<stickPress>()->father = host::Ref<host::Object>(root);
  return part;
}

void joinParts(host::Object* root, host::Object* part, const PartDef& def) {
  const JointDef& j = def.joint;
  if (j.to < 0) return;
  auto* hinge = part->add<host::HingeJoint>();
  hinge->connectedBody = host::Ref<host::Rigidbody>(
      stickman::part(root, static_cast<Part>(j.to))->get<host::Rigidbody>());
  hinge->anchor = j.pin - def.at;
  hinge->useMotor = j.torque > 0;
  hinge->maxMotorTorque = j.torque;
  // A motor that only held its speed at zero would let the pose creep; the spring steers it
  // back. Within half a degree it rests, so a stickman standing still can fall asleep.
  if (j.torque > 0) hinge->setSpring(kPoseGain, kPoseRest, kPoseMaxSpeed);
  hinge->useLimits = j.limited;
  hinge->lowerAngle = j.lower;
  hinge->upperAngle = j.upper;
  if (j.breakForce > 0) {
    hinge->setBreakForce(j.breakForce);
    part->add<JointBrokeDetect>();
  }
}

// The head carries a face slot and the helmet picture (put on by the helmet item).
void dressHead(host::World& world, host::Object* head) {
  world.create("face", head);                           // kFace
  host::Object* helmet = world.create("helmet", head);  // kHelmetPicture
  addPicture(helmet, world.assets().sprite("helmet"), 9);
  helmet->setActive(false);
}

// One firearm piece per kind in the hand, all hidden until a firearm is handed over. Held out
// level (GunArm), the gun lies along the forearm, its grip in the hand; the piece itself stands
// where the gun button's shot, taken from it and turned about the hand, comes out at the muzzle.
// Its collider joins the forearm's body; the stickman ignores it.
void fillHand(host::World& world, host::Object* hand) {
  constexpr float kHandEnd = 0.225f;  // from the forearm's centre, along the arm
  int kind = 1;
  for (std::string_view art : kFirearmTemplates) {
    host::Object* piece = world.create("heldPuska" + std::to_string(kind++), hand);
    const host::Sprite* sprite = world.assets().sprite(std::string(art));
    host::Vec2 size = sprite ? sprite->size : host::Vec2{0.6f, 0.3f};
    // The muzzle from the forearm's centre, in world axes, while aiming; the piece's place in
    // the forearm is what the shot's offset and turn bring there.
    host::Vec2 muzzle = host::Vec2{0, -(kHandEnd + size.x)}.rotated(kAimingForearmAngle);
    host::Vec2 at = (muzzle.rotated(-kAimingForearmAngle - kHandShotTilt) - kHandShot)
                        .rotated(-kAimingForearmAngle);
    piece->setLocalPosition({at.x, at.y, 0});
    host::Vec2 middle = host::Vec2{0, -(kHandEnd + size.x / 2)} - at;
    host::Object* picture = world.create("picture", piece);
    picture->setLocalPosition({middle.x, middle.y, 0});
    picture->setLocalEuler({0, 0, -90});  // the barrel along the arm, away from the elbow
    addPicture(picture, sprite, 8);
    auto* shape = piece->add<host::Collider>();
    shape->size = host::Vec2{size.y, size.x} * 0.8f;
    shape->offset = middle;
    piece->setActive(false);
  }
}

host::Object* buildHealthBar(host::World& world, host::Object* root) {
  host::Object* bar = world.create("healthBar", root);
  bar->setLocalPosition({0, 1.7f, 0});
  bar->setLocalScale({10 / 5.7f, 1, 1});  // empty at 0 health
  auto* picture = addPicture(bar, world.assets().sprite("healthbar"), 10);
  picture->size = {0.4f, 0.07f};
  return bar;
}

}  // namespace

float standingRootY(float groundTop) { return groundTop + kFootToHip; }

host::Object* buildStickmanTemplate(host::World& world, const std::string& name,
                                    const std::string& artPrefix, int stickIndex) {
  host::Object* root = world.create(name);
  root->setTag(std::string(kRootTag));
  root->setActive(false);
  for (const PartDef& def : kParts) buildPart(world, root, def, artPrefix);
  for (size_t i = 0; i < kPartCount; ++i) joinParts(root, root->child(i), kParts[i]);
  dressHead(world, stickman::part(root, kLaunchPart));
  fillHand(world, stickman::part(root, kWeaponHolder));
  auto* life = root->add<stick>();
  root->add<GunArm>();
  life->stickIndex = stickIndex;
  life->healthBar = host::Ref<host::Object>(buildHealthBar(world, root));
  root->add<host::AudioSource>();
  life->childrens = stick::activeColliders(*root);
  return root;
}

}  // namespace scene
