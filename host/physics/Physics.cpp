#include "host/physics/Physics.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "host/core/Behaviour.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Joint.h"
#include "host/physics/Rigidbody.h"

namespace host {

namespace {
// What the joint pass reads of a joint lies in Box2D's protected members. Their addresses come
// from Box2D's own declarations, named through classes of ours derived from its own (never
// made), so they hold for whichever Box2D the game is built with, and one whose members differ
// fails to compile instead of fetching the wrong bytes.
struct JointFields : b2Joint {
  static const void* bodies(const b2Joint* j) { return &(j->*(&JointFields::m_bodyA)); }
};
struct HingeFields : b2RevoluteJoint {
  static const void* load(const b2RevoluteJoint* j) { return &(j->*(&HingeFields::m_impulse)); }
  static const void* pose(const b2RevoluteJoint* j) {
    return &(j->*(&HingeFields::m_referenceAngle));
  }
};

// The body's angle and flags: what the spring and the sleep test read of it.
void prefetchBodyPose(const b2Body* b) {
  __builtin_prefetch(b);
  __builtin_prefetch(reinterpret_cast<const char*>(&b->GetLocalCenter()) -
                     offsetof(b2Sweep, localCenter) + offsetof(b2Sweep, a));
}

// A crowd's joints and bodies do not fit the caches: while walking the watched joints, ask for
// the joints a little ahead, and for the bodies of those nearer.
template <class Entry>
void prefetchJointAhead(const std::vector<Entry>& list, size_t i) {
  if (i + 16 < list.size()) {
    const Entry& e = list[i + 16];
    __builtin_prefetch(JointFields::bodies(e.joint));
    if (e.hinge) {
      __builtin_prefetch(HingeFields::load(static_cast<const b2RevoluteJoint*>(e.joint)));
      __builtin_prefetch(HingeFields::pose(static_cast<const b2RevoluteJoint*>(e.joint)));
    }
  }
  if (i + 8 < list.size()) {
    b2Joint* j = list[i + 8].joint;
    prefetchBodyPose(j->GetBodyA());
    prefetchBodyPose(j->GetBodyB());
  }
}

// Behaviours hear about contacts on the collider's own object and, if the body sits on another
// object above it, on that object too.
template <class Fn>
void tellObjects(World& world, Collider& c, Fn&& fn) {
  Object* own = &c.object();
  world.forEachBehaviour(own, fn);
  Rigidbody* rb = c.attachedRigidbody();
  if (rb && &rb->object() != own) world.forEachBehaviour(&rb->object(), fn);
}
}  // namespace

Physics::Physics(World& world) : world_(world), b2_(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
  b2_->SetContactListener(this);
  b2_->SetContactFilter(this);
  // Box2D's continuous collision runs for every body against the static ground, which would
  // dominate its step in a crowd: it is turned on only for steps that need it (see anyFast).
  b2_->SetContinuousPhysics(false);
}

Physics::~Physics() {
  shutDown_ = true;
  b2_.reset();
}

Vec2 Physics::gravity() const {
  b2Vec2 g = b2_->GetGravity();
  return {g.x, g.y};
}

void Physics::setGravity(Vec2 g) { b2_->SetGravity({g.x, g.y}); }

uint32_t Physics::idOf(Collider* c) {
  if (c->physicsId_) return c->physicsId_;
  if (freeIds_.empty()) {
    c->physicsId_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(c);
  } else {
    c->physicsId_ = freeIds_.back();
    freeIds_.pop_back();
    colliders_[c->physicsId_] = c;
  }
  return c->physicsId_;
}

std::vector<Collider*> Physics::ignoredWith(const Collider* c) const {
  std::vector<Collider*> out;
  for (uint64_t key : c->ignoreKeys_) {
    uint64_t other = (key >> 32) == c->physicsId_ ? key & 0xffffffffu : key >> 32;
    if (other < colliders_.size() && colliders_[other]) out.push_back(colliders_[other]);
  }
  if (c->group_ != 0)
    for (Collider* mate : groupMembers_[-c->group_])
      if (mate != c) out.push_back(mate);
  return out;
}

void Physics::ignoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  uint64_t key = pairKey(idOf(a), idOf(b));
  if (ignore) {
    if (!ignored_.insert(key).second) return;
    a->ignoreKeys_.push_back(key);
    b->ignoreKeys_.push_back(key);
    markIgnoredPairs(a);
    markIgnoredPairs(b);
  } else if (ignored_.erase(key) == 0) {
    return;
  } else {
    std::erase(a->ignoreKeys_, key);
    std::erase(b->ignoreKeys_, key);
  }
  // Existing contacts between the two must be looked at again.
  for (b2Fixture* f : a->fixtures()) f->Refilter();
  unsettled_ = true;
}

void Physics::markIgnoredPairs(Collider* c) {
  for (b2Fixture* f : c->fixtures()) f->GetUserData().pointer |= kHasIgnoredPairs;
}

uintptr_t Physics::fixtureTag(const Collider* c) const {
  return c->physicsId_ | (c->ignoreKeys_.empty() ? 0 : kHasIgnoredPairs);
}

void Physics::ignoreCollisionsAmong(const std::vector<Collider*>& colliders) {
  bool grouped = false;
  for (Collider* c : colliders) grouped |= c && c->group_ != 0;
  int16_t group = grouped ? 0 : takeGroup();
  if (group == 0) {
    for (Collider* a : colliders)
      for (Collider* b : colliders)
        if (a < b) ignoreCollision(a, b);
    return;
  }
  for (Collider* c : colliders) {
    if (!c) continue;
    c->group_ = group;
    groupMembers_[-group].push_back(c);
    for (b2Fixture* f : c->fixtures()) {
      b2Filter filter = f->GetFilterData();
      filter.groupIndex = group;
      f->SetFilterData(filter);  // existing contacts are looked at again
    }
  }
  unsettled_ = true;
}

// Box2D keeps a group in 16 bits; the groups of colliders gone are used again.
int16_t Physics::takeGroup() {
  if (!freeGroups_.empty()) {
    int16_t g = freeGroups_.back();
    freeGroups_.pop_back();
    return g;
  }
  if (groupMembers_.size() > 32768) return 0;
  groupMembers_.emplace_back();
  return static_cast<int16_t>(-static_cast<int>(groupMembers_.size() - 1));
}

void Physics::leaveGroup(Collider* c) {
  if (c->group_ == 0) return;
  std::vector<Collider*>& mates = groupMembers_[-c->group_];
  std::erase(mates, c);
  if (mates.empty()) freeGroups_.push_back(c->group_);
  c->group_ = 0;
}

bool Physics::isIgnored(const Collider* a, const Collider* b) const {
  if (!a || !b) return false;
  if (a->group_ != 0 && a->group_ == b->group_) return true;
  return a->physicsId_ && b->physicsId_ &&
         ignored_.count(pairKey(a->physicsId_, b->physicsId_)) > 0;
}

bool Physics::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;  // a stickman's own parts end here
  uintptr_t ta = a->GetUserData().pointer, tb = b->GetUserData().pointer;
  if (!(ta & tb & kHasIgnoredPairs)) return true;
  return ignored_.count(pairKey(ta & ~kHasIgnoredPairs, tb & ~kHasIgnoredPairs)) == 0;
}

void Physics::forgetCollider(Collider* c) {
  std::erase_if(triggers_,
                [c](const TriggerPair& t) { return t.trigger.get() == c || t.other.get() == c; });
}

void Physics::dropIgnores(Collider* c) {
  // Its id will be reused by another collider, which must not inherit these pairs; its partners
  // forget them too (a gun ignores every bullet it fires, and would keep them all otherwise).
  for (uint64_t key : c->ignoreKeys_) {
    ignored_.erase(key);
    uint64_t high = key >> 32, low = key & 0xffffffffu;
    uint64_t partner = high == c->physicsId_ ? low : high;
    if (partner < colliders_.size() && colliders_[partner] && colliders_[partner] != c)
      std::erase(colliders_[partner]->ignoreKeys_, key);
  }
  c->ignoreKeys_.clear();
  leaveGroup(c);
  if (!c->physicsId_) return;
  colliders_[c->physicsId_] = nullptr;
  freeIds_.push_back(c->physicsId_);
  c->physicsId_ = 0;
}

void Physics::BeginContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  if (a->isTrigger || b->isTrigger) {
    Collider* trigger = a->isTrigger ? a : b;
    Collider* other = trigger == a ? b : a;
    uint64_t key = pairKey(a->physicsId_, b->physicsId_);
    for (auto& t : triggers_)
      if (t.key == key) return;  // another fixture of the same pair
    triggers_.push_back({Ref<Collider>(trigger), Ref<Collider>(other), key, true});
    return;
  }
  if (!contactKeys_.insert(pairKey(a->physicsId_, b->physicsId_)))
    return;  // another fixture of the same pair
  ContactEvent e;
  e.a = Ref<Collider>(a);
  e.b = Ref<Collider>(b);
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.pointCount = contact->GetManifold()->pointCount;
  for (int i = 0; i < e.pointCount; ++i) e.points[i] = {wm.points[i].x, wm.points[i].y};
  b2Body* ba = contact->GetFixtureA()->GetBody();
  b2Body* bb = contact->GetFixtureB()->GetBody();
  b2Vec2 rv = bb->GetLinearVelocity() - ba->GetLinearVelocity();
  e.relativeVelocity = {rv.x, rv.y};
  contacts_.push_back(std::move(e));
}

void Physics::EndContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  if (!a || !b || !(a->isTrigger || b->isTrigger)) return;
  // The pair stays while any other fixture pair of the two still touches.
  for (b2Fixture* fa : a->fixtures())
    for (b2ContactEdge* ce = fa->GetBody()->GetContactList(); ce; ce = ce->next) {
      b2Contact* c = ce->contact;
      if (c == contact || !c->IsTouching()) continue;
      Collider* x = colliderOf(c->GetFixtureA());
      Collider* y = colliderOf(c->GetFixtureB());
      if ((x == a && y == b) || (x == b && y == a)) return;
    }
  uint64_t key = pairKey(a->physicsId_, b->physicsId_);
  std::erase_if(triggers_, [key](const TriggerPair& t) { return t.key == key; });
}

void Physics::addBody(Rigidbody* rb, Vec2 placed, float placedDegrees) {
  rb->physicsIndex_ = bodies_.size();
  bodies_.push_back({rb->body(), rb, &rb->object(), placed, placedDegrees});
  rb->object().bodyEntry_ = static_cast<uint32_t>(rb->physicsIndex_);
  if (rb->bullet) bullets_.push_back(Ref<Rigidbody>(rb));
  unsettled_ = true;
}

void Physics::removeBody(Rigidbody* rb) {
  if (rb->physicsIndex_ >= bodies_.size() || bodies_[rb->physicsIndex_].rb != rb) return;
  unsettled_ = true;
  // Joints on this body vanish with it in Box2D; their components must know.
  for (b2JointEdge* je = rb->body()->GetJointList(); je; je = je->next)
    if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) {
      unwatchJoint(j);
      j->forget();
    }
  for (b2Fixture* f = rb->body()->GetFixtureList(); f; f = f->GetNext())
    if (Collider* c = colliderOf(f)) forgetCollider(c);
  size_t i = rb->physicsIndex_;
  bodies_[i].object->refreshPose();  // the object keeps where its body last was
  bodies_[i] = bodies_.back();
  bodies_[i].rb->physicsIndex_ = i;
  bodies_[i].object->bodyEntry_ = static_cast<uint32_t>(i);
  bodies_.pop_back();
}

void Physics::addStatic(Collider* c) {
  c->staticIndex_ = statics_.size();
  statics_.push_back(c);
}

void Physics::removeStatic(Collider* c) {
  size_t i = c->staticIndex_;
  if (i >= statics_.size() || statics_[i] != c) return;
  statics_[i] = statics_.back();
  statics_[i]->staticIndex_ = i;
  statics_.pop_back();
}

void Physics::watchJoint(Joint* j) {
  if (!j->b2()) return;
  WatchedJoint entry{j->b2(), j, j->breakForce(), j->spring(),
                     j->b2()->GetType() == e_revoluteJoint};
  if (!std::isfinite(entry.breakForce) && entry.spring.gain <= 0) {
    unwatchJoint(j);
    return;
  }
  if (!j->watched_) {
    j->watched_ = true;
    j->watchIndex_ = watched_.size();
    watched_.push_back(entry);
  } else {
    watched_[j->watchIndex_] = entry;
  }
  steer(entry);
}

// Constant time: deleting a crowd removes thousands of joints in one frame.
void Physics::unwatchJoint(Joint* j) {
  if (!j->watched_) return;
  j->watched_ = false;
  size_t i = j->watchIndex_;
  watched_[i] = watched_.back();
  watched_[i].owner->watchIndex_ = i;
  watched_.pop_back();
}

void Physics::steer(const WatchedJoint& w) {
  if (w.spring.gain <= 0) return;  // only hinges have springs
  steerSpring(static_cast<b2RevoluteJoint*>(w.joint), w.spring.gain, w.spring.rest,
              w.spring.maxSpeed);
}

void Physics::resteer(Joint* j) {
  if (j->watched_) steer(watched_[j->watchIndex_]);
}

void Physics::resteerJointsOf(b2Body* body) {
  for (b2JointEdge* je = body->GetJointList(); je; je = je->next)
    if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) resteer(j);
}

void Physics::addPendingJoint(Joint* j) { pendingJoints_.push_back(Ref<Joint>(j)); }

void Physics::addMover(Rigidbody* rb) { movers_.push_back(Ref<Rigidbody>(rb)); }

void Physics::poseMoved(Object* o) {
  if (o->poseQueued_) return;
  o->poseQueued_ = true;
  moved_.push_back(Ref<Object>(o));
}

void Physics::syncIn(float dt) {
  if (!pendingJoints_.empty()) {
    auto pending = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (auto& r : pending)
      if (Joint* j = r.get(); j && !j->build()) pendingJoints_.push_back(r);
  }
  for (Collider* c : statics_) c->followObject();
  pushMovedPoses();
  if (dt <= 0) return;  // a pass of no time (settle) has placed the movers itself
  sweepBullets(dt);
  for (auto& ref : movers_)
    if (Rigidbody* rb = ref.get(); rb && rb->moving_ && rb->body() && rb->body()->IsEnabled()) {
      Vec2 v = (rb->moveTarget_ - rb->position()) / dt;
      rb->body()->SetLinearVelocity({v.x, v.y});
      rb->body()->SetAwake(true);
    }
}

void Physics::pushMovedPoses() {
  for (size_t i = 0; i < moved_.size(); ++i)  // pushing may not add to the list, but be safe
    if (Object* o = moved_[i].get()) {
      o->poseQueued_ = false;
      pushSubtree(*o);
    }
  moved_.clear();
}

void Physics::pushSubtree(Object& o) {
  if (o.hasBody_ && bodies_[o.bodyEntry_].body->IsEnabled()) pushPose(*bodies_[o.bodyEntry_].rb);
  if (!o.bodyBelow_) return;
  for (auto& child : o.children())
    if (Object* c = child.get()) pushSubtree(*c);
}

void Physics::noteBullet(Rigidbody* rb) {
  if (!rb->bullet) return;  // dropped from the list at the next sweep
  for (auto& r : bullets_)
    if (r.get() == rb) return;
  bullets_.push_back(Ref<Rigidbody>(rb));
}

void Physics::sweepBullets(float dt) {
  std::erase_if(bullets_, [](const Ref<Rigidbody>& r) { return !r || !r->body() || !r->bullet; });
  for (auto& ref : bullets_)
    if (ref->body()->IsEnabled()) sweepBullet(*ref, dt);
}

// A bullet that would pass through something within this step is placed at the first solid
// surface on its path, so the step's collision finds it touching and stops it there.
void Physics::sweepBullet(Rigidbody& rb, float dt) {
  b2Body* body = rb.body();
  if (body->GetType() != b2_dynamicBody || !body->IsAwake()) return;
  b2Vec2 from = body->GetPosition();
  b2Vec2 travel = dt * body->GetLinearVelocity();
  b2Fixture* own = body->GetFixtureList();
  if (!own || travel.LengthSquared() < b2_linearSlop * b2_linearSlop) return;
  struct Sweep : b2RayCastCallback {
    Physics* physics;
    b2Body* body;
    b2Fixture* own;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float t) override {
      if (f->GetBody() == body || f->IsSensor() || !physics->ShouldCollide(own, f)) return -1;
      fraction = t;
      return t;  // keep looking for a nearer one
    }
  } sweep;
  sweep.physics = this;
  sweep.body = body;
  sweep.own = own;
  b2_->RayCast(&sweep, from, from + travel);
  if (sweep.fraction >= 1 || sweep.fraction <= 0) return;
  // Back off by the bullet's reach ahead of its centre, so its front just touches.
  b2Vec2 dir = travel;
  float length = dir.Normalize();
  b2AABB box;
  own->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
  float reach = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
  float along = std::max(sweep.fraction * length - reach + 2 * b2_linearSlop, 0.0f);
  body->SetTransform(from + along * dir, body->GetAngle());
  bodies_[rb.physicsIndex_].pos = {body->GetPosition().x, body->GetPosition().y};
}

void Physics::releaseMovers() {
  for (auto& ref : movers_)
    if (Rigidbody* rb = ref.get(); rb && rb->moving_) {
      rb->moving_ = false;
      if (rb->body()) rb->body()->SetLinearVelocity({0, 0});
    }
  movers_.clear();
}

void Physics::syncOut() {
  releaseMovers();
  // Objects take their bodies' new poses when asked (pullPose); only bodies that carry bodies
  // on child objects are looked at now, so that those follow them before the next step.
  std::erase_if(carriers_, [](const Ref<Object>& r) {
    if (r && r->hasBody_) return false;
    if (Object* o = r.get()) o->carrierListed_ = false;
    return true;
  });
  for (auto& ref : carriers_) {
    const BodyEntry& e = bodies_[ref->bodyEntry_];
    Vec2 before = e.pos;
    float angleBefore = e.angle;
    ref->refreshPose();
    if (!(e.pos == before) || e.angle != angleBefore) poseMoved(ref.get());
  }
}

void Physics::noteCarrier(Object* o) {
  if (o->carrierListed_) return;
  o->carrierListed_ = true;
  carriers_.push_back(Ref<Object>(o));
}

void Physics::pullPose(const Object& o) {
  BodyEntry& e = bodies_[o.bodyEntry_];
  b2Vec2 p = e.body->GetPosition();
  float angle = e.body->GetAngle() * kRadToDeg;
  if (p.x == e.pos.x && p.y == e.pos.y && angle == e.angle) return;
  e.pos = {p.x, p.y};
  e.angle = angle;
  o.followBody(e.pos, angle);
}

bool Physics::bodyPosition(uint32_t entry, Vec2& position) const {
  if (shutDown_ || entry >= bodies_.size() || !bodies_[entry].body->IsEnabled()) return false;
  b2Vec2 p = bodies_[entry].body->GetPosition();
  position = {p.x, p.y};
  return true;
}

void Physics::pushPose(Rigidbody& rb) {
  BodyEntry& e = bodies_[rb.physicsIndex_];
  Vec3 p = e.object->position();
  float angle = e.object->rotation();
  if (p.xy() == e.pos && angle == e.angle) return;
  e.body->SetTransform({p.x, p.y}, angle * kDegToRad);
  e.body->SetAwake(true);
  unsettled_ = true;
  e.pos = p.xy();
  e.angle = angle;
  resteerJointsOf(e.body);
}

void Physics::step(float dt) {
  if (dt <= 0) return;
  syncIn(dt);
  dropSlowed(dt);
  applyPushes(dt);
  bool swept = !fast_.empty();
  b2_->SetContinuousPhysics(swept);
  sweptSteps += swept;
  auto t0 = std::chrono::steady_clock::now();
  b2_->Step(dt, velocityIterations, positionIterations);
  stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ++steps_;  // every object with a body may have a new pose to take
  syncOut();
  deliverEvents();
  watchJoints(dt);
  unsettled_ = true;  // contacts the step's last moves made are found by the next pass
}

void Physics::addPush(Rigidbody* rb, Vec2 force) {
  if (rb && rb->body()) pushes_.push_back({Ref<Rigidbody>(rb), force, forceSeconds});
}

// Forces given this frame reach Box2D for the step. A body they may send fast is watched.
void Physics::applyPushes(float dt) {
  for (Push& p : pushes_) {
    Rigidbody* rb = p.body.get();
    b2Body* body = rb ? rb->body() : nullptr;
    if (!body || body->GetType() != b2_dynamicBody) {
      p.left = 0;
      continue;
    }
    body->ApplyForceToCenter({p.force.x, p.force.y}, true);
    if (float mass = body->GetMass(); mass > 0) {
      b2Vec2 v = body->GetLinearVelocity() + (dt / mass) * b2Vec2{p.force.x, p.force.y};
      if (v.Length() * dt > sweptTravel) watchSpeed(rb);
    }
    p.left -= dt;
  }
  // A hair of slack, so that 0.02 s in four steps of 0.005 ends after the fourth.
  std::erase_if(pushes_, [](const Push& p) { return p.left <= 1e-6f; });
}

// Continuous collision costs every contact with the ground in a crowd, so it runs only while a
// body that was pushed, given a speed from code or let go by the finger is still fast enough to
// sink into a wall in one step (dropped here once it is not). Whatever else moves fast (a long
// fall, a limb swung by its body) the walls are thick enough to hold.
void Physics::dropSlowed(float dt) {
  float speed = sweptTravel / dt;
  std::erase_if(fast_, [speed](const Ref<Rigidbody>& r) {
    Rigidbody* rb = r.get();
    if (!rb) return true;
    b2Body* body = rb->body();
    if (body && body->IsEnabled() && body->GetLinearVelocity().Length() > speed) return false;
    rb->speedWatched_ = false;
    return true;
  });
}

void Physics::watchSpeed(Rigidbody* rb) {
  if (rb->speedWatched_) return;
  rb->speedWatched_ = true;
  fast_.emplace_back(rb);
}

// A paused world looks again only after something changed: a crowd left alone costs nothing.
void Physics::settle() {
  // An object set where it already stood (a trigger kept on a control) is no move.
  pushMovedPoses();
  bool changed = std::exchange(unsettled_, false) || !pendingJoints_.empty();
  for (auto& ref : movers_)
    if (Rigidbody* rb = ref.get(); rb && rb->moving_ && rb->body() && rb->body()->IsEnabled()) {
      b2Body* body = rb->body();
      b2Vec2 target{rb->moveTarget_.x, rb->moveTarget_.y};
      if (body->GetPosition() == target) continue;
      body->SetTransform(target, body->GetAngle());
      changed = true;
    }
  for (Collider* c : statics_) changed |= c->followObject();
  if (!changed) {
    releaseMovers();
    return;
  }
  syncIn(0);
  b2_->SetAutoClearForces(false);
  b2_->Step(0, velocityIterations, positionIterations);
  b2_->SetAutoClearForces(true);
  ++steps_;
  syncOut();
  deliverEvents(false);
}

void Physics::deliverEvents(bool stays) {
  // Swapped, not moved: both buffers keep their room from step to step.
  delivering_.swap(contacts_);
  contacts_.clear();
  contactKeys_.clear();
  Collision hit;  // filled afresh for each side; its point list keeps its room
  auto describe = [&hit](const ContactEvent& e, Collider* other, Collider* own, Vec2 rv) {
    hit.collider = Ref<Collider>(other);
    hit.rigidbody = Ref<Rigidbody>(other->attachedRigidbody());
    hit.object = Ref<Object>(&other->object());
    hit.ownCollider = Ref<Collider>(own);
    hit.points.assign(e.points, e.points + e.pointCount);
    hit.relativeVelocity = rv;
  };
  for (auto& e : delivering_) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    describe(e, b, a, e.relativeVelocity);
    tellObjects(world_, *a, [&](Behaviour& beh) {
      if (beh.isActiveAndEnabled()) beh.onCollisionEnter(hit);
    });
    if (!(b = e.b.get()) || !(a = e.a.get())) continue;  // a callback may have removed one
    describe(e, a, b, -e.relativeVelocity);
    tellObjects(world_, *b, [&](Behaviour& beh) {
      if (beh.isActiveAndEnabled()) beh.onCollisionEnter(hit);
    });
  }
  delivering_.clear();
  // Trigger pairs: entry once, then stay after every later step. The list may change under us.
  std::vector<TriggerPair> pairs = triggers_;
  for (auto& t : triggers_) t.fresh = false;
  for (auto& t : pairs) {
    bool fresh = t.fresh;
    auto call = [&](Collider* own, Collider* other) {
      tellObjects(world_, *own, [&](Behaviour& beh) {
        if (!beh.isActiveAndEnabled() || !Ref<Collider>(other)) return;
        if (fresh)
          beh.onTriggerEnter(*other);
        else if (stays)
          beh.onTriggerStay(*other);
      });
    };
    if (Collider* tr = t.trigger.get(); tr && t.other) call(tr, t.other.get());
    if (Collider* ot = t.other.get(); ot && t.trigger) call(ot, t.trigger.get());
  }
}

void Physics::watchJoints(float dt) {
  if (watched_.empty()) return;
  std::vector<Ref<Joint>> broken;
  std::vector<float> forces;
  size_t n = watched_.size();
  // A knock's impulse is the same whatever the step; spread over a short slow-motion step it
  // would read as a force four times as large. The load is read over a push's time at least,
  // so a joint is as strong in slow motion as outside it.
  float loadSeconds = std::max(dt, forceSeconds);
  for (size_t i = 0; i < n; ++i) {
    prefetchJointAhead(watched_, i);
    const WatchedJoint& w = watched_[i];
    // A joint between two sleeping bodies carries no changing load and keeps its pose.
    if (!w.joint->GetBodyA()->IsAwake() && !w.joint->GetBodyB()->IsAwake()) continue;
    if (std::isfinite(w.breakForce)) {
      float force = w.joint->GetReactionForce(1.0f / loadSeconds).Length();
      if (force > w.breakForce) {
        broken.push_back(Ref<Joint>(w.owner));
        forces.push_back(force);
      }
    }
    steer(w);
  }
  for (size_t i = 0; i < broken.size(); ++i) {
    Joint* j = broken[i].get();
    if (!j || !j->isJoined()) continue;
    j->onRemoved();  // the Box2D joint goes at once; the component at the end of the frame
    Object& o = j->object();
    world_.destroyComponent(j);
    world_.forEachBehaviour(&o, [&](Behaviour& b) {
      if (b.isActiveAndEnabled()) b.onJointBreak(forces[i]);
    });
  }
}

std::vector<Collider*> Physics::overlapCircle(Vec2 center, float radius) {
  struct Query : b2QueryCallback {
    const Physics* physics;
    b2CircleShape circle;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = physics->colliderOf(f);
      if (!c || std::find(found.begin(), found.end(), c) != found.end()) return true;
      b2Transform id;
      id.SetIdentity();
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
        if (b2TestOverlap(&circle, 0, f->GetShape(), child, id, f->GetBody()->GetTransform())) {
          found.push_back(c);
          break;
        }
      return true;
    }
  } q;
  q.physics = this;
  q.circle.m_p = {center.x, center.y};
  q.circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  b2_->QueryAABB(&q, box);
  return q.found;
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 p) {
  struct Query : b2QueryCallback {
    const Physics* physics;
    b2Vec2 point;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = physics->colliderOf(f);
      if (c && f->TestPoint(point) && std::find(found.begin(), found.end(), c) == found.end())
        found.push_back(c);
      return true;
    }
  } q;
  q.physics = this;
  q.point = {p.x, p.y};
  b2AABB box;
  box.lowerBound = {p.x - 0.001f, p.y - 0.001f};
  box.upperBound = {p.x + 0.001f, p.y + 0.001f};
  b2_->QueryAABB(&q, box);
  return q.found;
}

Collider* Physics::overlapPoint(Vec2 p) {
  auto all = overlapPointAll(p);
  return all.empty() ? nullptr : all.back();
}

Physics::Nearest Physics::nearestCollider(Vec2 p, float radius,
                                          const std::function<bool(const Collider&)>& accept) {
  struct Query : b2QueryCallback {
    const Physics* physics;
    const std::function<bool(const Collider&)>* accept;
    b2CircleShape dot;  // the point, as a circle of no size
    float reach = 0;
    Nearest best;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = physics->colliderOf(f);
      if (!c || !(*accept)(*c)) return true;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2DistanceInput in;
        in.proxyA.Set(f->GetShape(), child);
        in.proxyB.Set(&dot, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB.SetIdentity();
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        bool inside = f->TestPoint(dot.m_p);
        float d = inside ? 0 : out.distance;
        if (d > reach || (best.collider && d >= best.distance)) continue;
        best.collider = c;
        best.distance = d;
        best.point = inside ? Vec2{dot.m_p.x, dot.m_p.y} : Vec2{out.pointA.x, out.pointA.y};
      }
      return true;
    }
  } q;
  q.physics = this;
  q.accept = &accept;
  q.dot.m_p = {p.x, p.y};
  q.dot.m_radius = 0;
  q.reach = radius;
  b2AABB box;
  box.lowerBound = {p.x - radius, p.y - radius};
  box.upperBound = {p.x + radius, p.y + radius};
  b2_->QueryAABB(&q, box);
  return q.best;
}

}  // namespace host
