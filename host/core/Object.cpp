/*
 * Stores each object's pose relative to its parent and works out the world pose on request by
 * walking up the parents. Reading or setting a position or angle first goes through refreshPose,
 * which may bring in the pose of the object's body or leader, so the stored values can be stale
 * until then. Changes made from code end in moved(), which tells the physics only when a body lies
 * on the object or below it. Activity is cached per object and recomputed down the tree.
 */
#include "host/core/Object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "host/core/Behaviour.h"
#include "host/physics/Physics.h"
#include "host/core/World.h"

namespace host {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  // What a walk over a crowd reads of every object stays in its first cache line.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(Object, poseQueued_) + sizeof(poseQueued_) <= 64,
                "an object's hot fields no longer fit in its first 64 bytes");
#pragma GCC diagnostic pop
}

Object::~Object() = default;

void Object::setTag(const std::string& tag) {
  if (tag == tag_) return;
  tag_ = tag;
  world_->onTagChanged(this);
}

// Works from the top down, because each child reads the flag its parent has just been given.
void Object::refreshActiveTree() {
  Object* p = parent();
  activeInHierarchy_ = activeSelf_ && (!p || p->activeInHierarchy_);
  for (auto& c : children_)
    if (Object* o = c.get()) o->refreshActiveTree();
}

// Under an inactive parent, setActive(true) changes only activeSelf_: the hierarchy flag stays
// false and propagateActive reports nothing.
void Object::setActive(bool active) {
  if (active == activeSelf_ || destroyed_) return;
  // Must come before activeSelf_ changes, since pullFromLeader does nothing while that is false.
  refreshPose();  // a follower stays where it was last led
  bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActiveTree();
  propagateActive(was);
}

void Object::propagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  world_->onActiveChanged(this, now);
}

// 2D affine transforms: scale, then rotate, then translate; z simply adds up.
namespace {
// A pose that is not a number would reach Box2D, which stops the program on it: such a move is
// a mistake of the caller, asserted in debug builds and left undone otherwise.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Object::setLocalPosition(Vec3 p) {
  assert(finite(p));
  if (!finite(p)) return;
  // For an object with a body this marks the current step as taken; without it the next read could
  // pull the body's pose over the new position.
  refreshPose();
  localPosition_ = p;
  moved();
}

void Object::setLocalEuler(Vec3 degrees) {
  assert(finite(degrees));
  if (!finite(degrees)) return;
  refreshPose();
  localEuler_ = degrees;
  moved();
}

void Object::setLocalScale(Vec3 s) {
  assert(finite(s));
  if (!finite(s)) return;
  localScale_ = s;
  moved();
}

void Object::moved() {
  if (hasBody_ || bodyBelow_) world_->physics().poseMoved(this);
}

// Pulls at most once per physics step. The step is noted before pullPose, so a read of this
// object's pose during the pull returns at once.
void Object::pullFromBody() const {
  Physics& physics = world_->physics();
  if (pulledAtStep_ == physics.steps() || !physics.alive()) return;
  pulledAtStep_ = physics.steps();
  physics.pullPose(*this);
}

void Object::follow(Object* leader, Vec2 offset) {
  // Settles the pose under the old leader first; otherwise letting go would leave the object where
  // it was last read.
  refreshPose();
  following_ = leader != nullptr;
  leader_ = Ref<Object>(leader);
  followOffset_ = offset;
}

void Object::pullFromLeader() const {
  const Object* leader = leader_.get();
  if (!leader || !activeSelf_ || pullingFromLeader_) return;
  pullingFromLeader_ = true;
  followBody(leader->position().xy() + followOffset_, 0);
  pullingFromLeader_ = false;
}

void Object::noteBody(bool has) {
  hasBody_ = has;
  if (!has) return;
  // Counts the current step as taken, so the object's present pose stands until the physics has
  // stepped again.
  pulledAtStep_ = world_->physics().steps();
  if (bodyBelow_) world_->physics().noteCarrier(this);
  noteBodyInAncestors();
}

// Stops at the first ancestor already marked, because the marks above it were set then, and
// setParent repeats the walk after a move.
void Object::noteBodyInAncestors() {
  for (Object* p = parent(); p && !p->bodyBelow_; p = p->parent()) {
    p->bodyBelow_ = true;
    if (p->hasBody_) world_->physics().noteCarrier(p);
  }
}

Vec3 Object::position() const {
  refreshPose();
  if (!parent()) return localPosition_;
  const Object* p = parent();
  Vec2 xy = p->transformPoint(localPosition_.xy());
  return {xy.x, xy.y, p->position().z + localPosition_.z};
}

// The body is where the object is unless code moved the object, or one above it, since the
// last step: then the body follows only at the next one.
Vec2 Object::position2D() const {
  Vec2 at;
  if (hasBody_ && !awaitsPush() && world_->physics().bodyPosition(bodyEntry_, at)) return at;
  return position().xy();
}

bool Object::awaitsPush() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->poseQueued_) return true;
  return false;
}

void Object::prefetchBody(bool entryArrived) const {
  if (!hasBody_) return;
  world_->physics().prefetchBody(bodyEntry_, entryArrived);
  if (!entryArrived && parent_) __builtin_prefetch(parent_);
}

// Turning back only negates the sine: (1, 0) turned by 90 gives about (0, 1), and turned back by
// 90 about (0, -1).
Vec2 Object::turn(Vec2 v, float degrees, bool back) const {
  if (degrees == 0) return v;
  if (degrees != turnAngle_) {
    turnAngle_ = degrees;
    turnCos_ = std::cos(degrees * kDegToRad);
    turnSin_ = std::sin(degrees * kDegToRad);
  }
  float sn = back ? -turnSin_ : turnSin_;
  return {turnCos_ * v.x - sn * v.y, sn * v.x + turnCos_ * v.y};
}

// At (10, 0), turned 90 and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 Object::transformPoint(Vec2 local) const {
  Vec3 s = lossyScale();
  Vec2 scaled{local.x * s.x, local.y * s.y};
  Vec3 p = position();
  return p.xy() + turn(scaled, rotation());
}

// Undoes transformPoint in reverse order. An axis with zero scale has no inverse and gives 0
// instead of a division by zero.
Vec2 Object::inverseTransformPoint(Vec2 world) const {
  Vec3 s = lossyScale();
  Vec2 d = turn(world - position().xy(), rotation(), true);
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

void Object::setPosition(Vec3 world) {
  assert(finite(world));
  if (!finite(world)) return;
  refreshPose();
  if (!parent()) {
    localPosition_ = world;
  } else {
    Vec2 local = parent()->inverseTransformPoint(world.xy());
    localPosition_ = {local.x, local.y, world.z - parent()->position().z};
  }
  moved();
}

void Object::setPose(Vec2 pos, float degrees) {
  assert(finite(pos) && std::isfinite(degrees));
  if (!finite(pos) || !std::isfinite(degrees)) return;
  // Needed although x, y and the angle are overwritten next: it marks the step as taken, so a
  // later read does not bring the old pose back.
  refreshPose();
  followBody(pos, degrees);
  moved();
}

// Writes the mutable pose without calling refreshPose or moved(), as refreshPose itself leads
// here. With an unscaled parent at (5, 0) turned 90, world (5, 3) at 90 degrees becomes local (3,
// 0) at 0.
void Object::followBody(Vec2 pos, float degrees) const {
  const Object* p = parent();
  if (!p) {
    localPosition_.x = pos.x;
    localPosition_.y = pos.y;
    localEuler_.z = degrees;
    return;
  }
  Vec3 at = p->position();
  float turned = p->rotation();
  Vec3 s = p->lossyScale();
  Vec2 d = p->turn(pos - at.xy(), turned, true);
  localPosition_.x = s.x != 0 ? d.x / s.x : 0;
  localPosition_.y = s.y != 0 ? d.y / s.y : 0;
  localEuler_.z = degrees - turned;
}

// The sum is not wrapped: 350 on the parent and 20 here give 370.
float Object::rotation() const {
  float r = localEuler().z;
  for (const Object* p = parent(); p; p = p->parent()) r += p->localEuler().z;
  return r;
}

void Object::setRotation(float worldDegrees) {
  assert(std::isfinite(worldDegrees));
  if (!std::isfinite(worldDegrees)) return;
  refreshPose();
  localEuler_.z = parent() ? worldDegrees - parent()->rotation() : worldDegrees;
  moved();
}

Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* p = parent(); p; p = p->parent())
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

// keepWorldPose covers position and angle only; localScale_ stays, so the world size follows the
// new parent.
void Object::setParent(Object* newParent, bool keepWorldPose) {
  if (newParent == parent()) return;
  for (Object* p = newParent; p; p = p->parent())
    if (p == this) return;  // would make a cycle
  refreshPose();
  Vec3 pos = position();
  float rot = rotation();
  bool was = activeInHierarchy();
  if (Object* old = parent())
    std::erase_if(old->children_, [this](const Ref<Object>& r) { return r.get() == this; });
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(Ref<Object>(this));
  refreshActiveTree();
  if (hasBody_ || bodyBelow_) noteBodyInAncestors();
  if (keepWorldPose) {
    setPosition(pos);
    setRotation(rot);
  } else {
    moved();
  }
  // Comes last, so that the world finds the links, flags and pose already settled.
  propagateActive(was);
}

Object* Object::findChild(const std::string& name) const {
  for (auto& c : children_)
    if (c && c->name() == name) return c.get();
  return nullptr;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent()) o = o->parent();
  return o;
}

Component* Object::component(const std::string& typeName) const {
  for (auto& c : components_)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->awake_ = false;
  world_->registerComponent(c.get());
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Runs once the component is stored, so it can already be found through its object.
  raw->onAttached();
  // A component added to a live object comes to life at once, as a copy does.
  if (awake_ && activeInHierarchy()) world_->awaken(this);
}

void Object::removeComponent(Component* c) { world_->destroyComponent(c); }

}  // namespace host
