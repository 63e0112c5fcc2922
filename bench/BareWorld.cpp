/*
 * Builds a second Box2D world from the game's, so that the cost of Box2D alone can be measured on
 * the same scene. The constructor copies bodies with their fixtures first, because joints and
 * ignored pairs are then found through the maps that step fills. It is a snapshot: later changes
 * in the game's world are not followed. Afterwards the caller steers the springs and steps the
 * copy, and Box2D calls back into ShouldCollide() and BeginContact() during the step.
 */
#include "bench/BareWorld.h"

#include <algorithm>
#include <map>

#include "host/core/Object.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"

namespace bench {

BareWorld::BareWorld(host::Physics& game)
    : world_(std::make_unique<b2World>(game.b2().GetGravity())),
      velocityIterations_(game.velocityIterations),
      positionIterations_(game.positionIterations) {
  // Box2D keeps these bare pointers, so this object must stay at its address as long as the world
  // is used; the deleted copy constructor helps to ensure that.
  world_->SetContactFilter(this);
  world_->SetContactListener(this);
  world_->SetAllowSleeping(game.b2().GetAllowSleeping());
  world_->SetContinuousPhysics(game.b2().GetContinuousPhysics());
  copyBodies(game.b2());
  copyJoints(game.b2());
  copyIgnoredPairs(game);
}

// Null for a body that was not there when the copy was made, such as one the game created later.
b2Body* BareWorld::copyOf(b2Body* gameBody) const {
  auto it = bodies_.find(gameBody);
  return it == bodies_.end() ? nullptr : it->second;
}

void BareWorld::copyBodies(b2World& game) {
  // Box2D lists bodies newest first; copy oldest first so both worlds iterate alike.
  std::vector<b2Body*> order;
  for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
  std::reverse(order.begin(), order.end());
  // Numbers run on across all bodies and start at 1, giving each copied fixture its own id for the
  // keys in ignored_.
  uint64_t fixtureId = 1;
  for (b2Body* g : order) {
    b2BodyDef def;
    def.type = g->GetType();
    def.position = g->GetPosition();
    def.angle = g->GetAngle();
    def.linearVelocity = g->GetLinearVelocity();
    def.angularVelocity = g->GetAngularVelocity();
    def.linearDamping = g->GetLinearDamping();
    def.angularDamping = g->GetAngularDamping();
    def.allowSleep = g->IsSleepingAllowed();
    def.awake = g->IsAwake();
    def.fixedRotation = g->IsFixedRotation();
    def.bullet = g->IsBullet();
    def.enabled = g->IsEnabled();
    def.gravityScale = g->GetGravityScale();
    b2Body* copy = world_->CreateBody(&def);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = g->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    // CreateFixture() also puts new fixtures at the front of the list: read as C, B, A and created
    // as A, B, C, they end up as C, B, A again.
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
      b2FixtureDef fd;
      // CreateFixture() clones the shape, so the two worlds share none.
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      fd.userData.pointer = fixtureId++;
      fixtures_[f] = copy->CreateFixture(&fd);
    }
    // Must follow the fixtures, since adding one with a density makes Box2D work out the body's
    // mass anew and would overwrite masses the game set itself. Mass data has an effect on dynamic
    // bodies only.
    b2MassData md;
    g->GetMassData(&md);
    if (def.type == b2_dynamicBody) copy->SetMassData(&md);
    bodies_[g] = copy;
  }
}

void BareWorld::copyJoints(b2World& game) {
  std::vector<b2Joint*> order;
  for (b2Joint* j = game.GetJointList(); j; j = j->GetNext()) order.push_back(j);
  std::reverse(order.begin(), order.end());
  for (b2Joint* j : order) {
    b2Body* a = copyOf(j->GetBodyA());
    b2Body* b = copyOf(j->GetBodyB());
    if (!a || !b) continue;
    // Revolute and distance joints are rebuilt; other types are left out of the copy.
    if (j->GetType() == e_revoluteJoint) {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = r->GetLocalAnchorA();
      def.localAnchorB = r->GetLocalAnchorB();
      def.referenceAngle = r->GetReferenceAngle();
      def.enableLimit = r->IsLimitEnabled();
      def.lowerAngle = r->GetLowerLimit();
      def.upperAngle = r->GetUpperLimit();
      def.enableMotor = r->IsMotorEnabled();
      def.motorSpeed = r->GetMotorSpeed();
      def.maxMotorTorque = r->GetMaxMotorTorque();
      def.collideConnected = r->GetCollideConnected();
      auto* copy = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
      // The game's joint keeps its host::Joint in the user data. A null pointer or another kind of
      // joint makes the cast give null, so springs_ takes just hinges with a gain above 0, with
      // their settings as they are now.
      auto* hinge = reinterpret_cast<host::Joint*>(j->GetUserData().pointer);
      if (auto* h = dynamic_cast<host::HingeJoint*>(hinge); h && h->springGain > 0)
        springs_.push_back({copy, h->springGain, h->springRest, h->springMaxSpeed});
    } else if (j->GetType() == e_distanceJoint) {
      auto* d = static_cast<b2DistanceJoint*>(j);
      b2DistanceJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = d->GetLocalAnchorA();
      def.localAnchorB = d->GetLocalAnchorB();
      def.length = d->GetLength();
      def.minLength = d->GetMinLength();
      def.maxLength = d->GetMaxLength();
      def.stiffness = d->GetStiffness();
      def.damping = d->GetDamping();
      def.collideConnected = d->GetCollideConnected();
      world_->CreateJoint(&def);
    }
  }
}

// The game ignores pairs of colliders; the copy ignores the same pairs of fixtures. Pairs are
// looked for among the colliders of one scene tree (a stickman and its hand), where the game
// sets them; those in one of Box2D's groups need no pair, as in the game.
void BareWorld::copyIgnoredPairs(host::Physics& game) {
  // Grouping by root keeps the pair search within one tree instead of across the whole crowd.
  // Fixtures without a collider are left out.
  std::map<host::Object*, std::vector<b2Fixture*>> byRoot;
  for (auto& [g, copy] : fixtures_)
    if (host::Collider* c = game.colliderOf(g)) byRoot[c->object().root()].push_back(g);
  auto consider = [&](b2Fixture* x, b2Fixture* y) {
    host::Collider* cx = game.colliderOf(x);
    host::Collider* cy = game.colliderOf(y);
    int16_t group = x->GetFilterData().groupIndex;
    // Box2D never lets two fixtures with the same negative group collide. Two in group -3 need no
    // entry, but -3 and -4 go on to the test below.
    if (group < 0 && group == y->GetFilterData().groupIndex) return;  // the copied filter has it
    // One collider can own several fixtures, so pairs within the same collider are passed over.
    if (cx && cy && cx != cy && game.isIgnored(cx, cy))
      ignored_.insert(
          key(fixtures_[x]->GetUserData().pointer, fixtures_[y]->GetUserData().pointer));
  };
  // Starting k at i + 1 visits each pair once, so 4 fixtures make 6 pairs. The order within a pair
  // does not matter, as key() puts the smaller id first: (5, 2) and (2, 5) give the same key.
  for (auto& [root, list] : byRoot)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t k = i + 1; k < list.size(); ++k) consider(list[i], list[k]);
}

void BareWorld::steerSprings() {
  // Sets the copied joints from the stored spring settings, so it does not touch the game's
  // hinges.
  for (const Spring& s : springs_) host::steerSpring(s.joint, s.gain, s.rest, s.maxSpeed);
}

bool BareWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // The base filter settles groups and category masks first. The ids read below are those
  // copyBodies() gave the copies, not the game's own user data, and with no ignored pairs the
  // lookup is skipped.
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  if (ignored_.empty()) return true;
  return ignored_.count(key(a->GetUserData().pointer, b->GetUserData().pointer)) == 0;
}

}  // namespace bench
