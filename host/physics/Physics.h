#pragma once
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "host/core/Contact.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"
#include "host/physics/Joint.h"
#include "host/physics/PairSet.h"

namespace host {

class World;
class Object;
class Collider;
class Rigidbody;

/// The bridge to Box2D: one b2World, contact events queued during a step and delivered after it,
/// pairs of colliders that ignore each other, queries and joint-break checks.
class Physics : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  b2World& b2() { return *b2_; }
  bool alive() const { return !shutDown_; }
  void shutDown() { shutDown_ = true; }

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  /// One step of `dt` seconds: push moved transforms in, step, then the contact, trigger-enter
  /// and trigger-stay callbacks, then joint breaks; hinge springs are steered for the next step
  /// in the same look at the joints. Poses are not pulled out here: an object takes its body's
  /// pose when its transform is read.
  void step(float dt);
  /// A pass of no time, for a paused world: poses set from code and kinematic targets are
  /// taken at once, overlaps are brought up to date and contact and trigger-enter callbacks
  /// run; nothing is simulated and forces wait for the next real step.
  void settle();

  /// Collisions between these two colliders are ignored (or allowed again).
  void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
  /// No two of these colliders collide with each other (a stickman's own parts): they share a
  /// group of Box2D's own, which it tells apart before any lookup, and which follows the
  /// colliders when their fixtures are made again. Colliders already in a group are paired
  /// one by one instead.
  void ignoreCollisionsAmong(const std::vector<Collider*>& colliders);
  bool isIgnored(const Collider* a, const Collider* b) const;
  /// The colliders this one ignores.
  std::vector<Collider*> ignoredWith(const Collider* c) const;

  /// Colliders overlapping a circle, triggers included, in no particular order.
  std::vector<Collider*> overlapCircle(Vec2 center, float radius);
  /// A collider containing the point (the last one found), or none.
  Collider* overlapPoint(Vec2 point);
  std::vector<Collider*> overlapPointAll(Vec2 point);
  /// A collider near a point and the point on it nearest to the given one.
  struct Nearest {
    Collider* collider = nullptr;
    Vec2 point;
    float distance = 0;
  };
  /// The collider nearest to `point` within `radius` among those `accept` takes (one containing
  /// the point is at distance 0, the point itself its nearest point); none when nothing is in
  /// reach.
  Nearest nearestCollider(Vec2 point, float radius,
                          const std::function<bool(const Collider&)>& accept);

  size_t bodyCount() const { return b2_->GetBodyCount(); }
  size_t jointCount() const { return b2_->GetJointCount(); }
  size_t contactCount() const { return b2_->GetContactCount(); }
  /// Seconds spent inside Box2D's own step, summed since the last reset.
  double stepSeconds = 0;

  /// The collider a fixture belongs to.
  Collider* colliderOf(b2Fixture* f) const {
    uintptr_t id = f->GetUserData().pointer & ~kHasIgnoredPairs;
    return id < colliders_.size() ? colliders_[id] : nullptr;
  }
  /// Set in what a fixture carries when its collider has pairs in the table: the contact
  /// filter looks the table up only for two such fixtures. The top bit, whatever the width of an
  /// address (32 bits in the browser build).
  static constexpr uintptr_t kHasIgnoredPairs = uintptr_t(1) << (sizeof(uintptr_t) * 8 - 1);
  /// What a new fixture of the collider carries.
  uintptr_t fixtureTag(const Collider* c) const;

  // Used by the components.
  /// A small number for the collider, kept until it is destroyed. Its fixtures carry it, so the
  /// contact filter looks up ignored pairs without touching the colliders themselves.
  uint32_t idOf(Collider* c);
  /// A new body, placed where its object stands.
  void addBody(Rigidbody* rb, Vec2 placed, float placedDegrees);
  /// Teleports the body to its object's pose if the object has moved away from it.
  void pushPose(Rigidbody& rb);
  /// The object takes its body's pose if the body has moved since they last agreed.
  void pullPose(const Object& o);
  /// The position of an enabled body, straight from Box2D; false for a disabled one.
  bool bodyPosition(uint32_t entry, Vec2& position) const;
  void prefetchBody(uint32_t entry, bool entryArrived) const {
    if (entry >= bodies_.size()) return;
    if (entryArrived)
      __builtin_prefetch(bodies_[entry].body);
    else
      __builtin_prefetch(&bodies_[entry]);
  }
  /// Physics steps taken so far.
  uint32_t steps() const { return steps_; }
  /// An object with a body that has bodies on objects below it: they follow it after each step.
  void noteCarrier(Object* o);
  void removeBody(Rigidbody* rb);
  /// Lists a live joint that can break or has a spring, updates its entry, or drops it when it
  /// has neither. A spring is steered at once, so that what changed counts in the next step.
  void watchJoint(Joint* j);
  void unwatchJoint(Joint* j);
  /// Steers the joint's spring again: its motor or its bodies changed between two steps.
  void resteer(Joint* j);
  void forgetCollider(Collider* c);
  void dropIgnores(Collider* c);
  void addStatic(Collider* c);
  void removeStatic(Collider* c);
  void addPendingJoint(Joint* j);
  /// The object's transform was set from code: bodies on it or below it follow before the
  /// next step. Bodies nobody moved are never looked at.
  void poseMoved(Object* o);
  /// A body turned into a bullet (or back): it is swept along its path from the next step.
  void noteBullet(Rigidbody* rb);
  /// A kinematic body asked to reach a point in the next step.
  void addMover(Rigidbody* rb);
  /// A body, shape or joint was made, removed or switched on or off: the next pass of no time
  /// (settle) has something to take up. Bodies moved from code and kinematic targets count too,
  /// when they move.
  void noteChange() { unsettled_ = true; }
  /// A world-space force on a dynamic body that acts for `forceSeconds` of game time from the
  /// next step on.
  void addPush(Rigidbody* rb, Vec2 force);
  /// Sweeps steps while this body moves fast enough to sink into a wall (a speed set from code,
  /// a body let go).
  void watchSpeed(Rigidbody* rb);
  /// How long a force given for one step pushes, in seconds of game time: one normal step, so
  /// that a push in slow motion (shorter steps) moves a body as much as outside it, spread over
  /// the steps of that time.
  float forceSeconds = 0.02f;
  /// A step in which a push may carry a body farther than this (units) is swept: Box2D's
  /// continuous collision against the ground, walls and anything static.
  float sweptTravel = 0.2f;
  /// Steps taken with continuous collision so far.
  uint32_t sweptSteps = 0;
  uint32_t velocityIterations = 8;
  /// More than Box2D's usual 3, so that a limb swung into its joint's limit does not stand
  /// visibly apart; the finger asks for more while it drags something.
  uint32_t positionIterations = 6;

 private:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void syncIn(float dt);
  void syncOut();
  void releaseMovers();
  void pushMovedPoses();
  void pushSubtree(Object& o);
  void sweepBullets(float dt);
  void applyPushes(float dt);
  void dropSlowed(float dt);
  void sweepBullet(Rigidbody& rb, float dt);
  void deliverEvents(bool stays = true);
  void watchJoints(float dt);
  void resteerJointsOf(b2Body* body);
  void markIgnoredPairs(Collider* c);
  int16_t takeGroup();
  void leaveGroup(Collider* c);
  static uint64_t pairKey(uint64_t idA, uint64_t idB) {
    return idA < idB ? (idA << 32) | idB : (idB << 32) | idA;
  }

  struct ContactEvent {
    Ref<Collider> a, b;
    Vec2 points[b2_maxManifoldPoints];  // no allocation per contact: crowds make thousands
    int pointCount = 0;
    Vec2 relativeVelocity;
  };
  struct TriggerPair {
    Ref<Collider> trigger, other;
    uint64_t key;
    bool fresh;
  };

  World& world_;
  std::unique_ptr<b2World> b2_;
  bool shutDown_ = false;
  std::vector<Collider*> colliders_{nullptr};  // by id; 0 is none
  std::vector<uint32_t> freeIds_;
  std::unordered_set<uint64_t> ignored_;
  std::vector<std::vector<Collider*>> groupMembers_{{}};  // by -group; group 0 is none
  std::vector<int16_t> freeGroups_;
  PairSet contactKeys_;  ///< the pairs whose contact began in this step
  // Everything the pose sync after a step needs, so it reads no component.
  struct BodyEntry {
    b2Body* body;
    Rigidbody* rb;
    Object* object;
    Vec2 pos;  ///< the pose the body and its object last agreed on
    float angle;
  };
  std::vector<BodyEntry> bodies_;
  std::vector<Ref<Object>> moved_;
  std::vector<Ref<Object>> carriers_;
  uint32_t steps_ = 1;
  bool unsettled_ = true;  ///< something changed since the last step or settle
  std::vector<Ref<Rigidbody>> movers_;
  std::vector<Ref<Rigidbody>> bullets_;
  struct Push {
    Ref<Rigidbody> body;
    Vec2 force;
    float left;  ///< seconds of game time it still acts
  };
  std::vector<Push> pushes_;
  std::vector<Ref<Rigidbody>> fast_;  // pushed fast, swept while they stay fast
  std::vector<Collider*> statics_;
  std::vector<Ref<Joint>> pendingJoints_;
  // Kept apart from the components so that looking at a crowd's joints reads only Box2D's. Each
  // joint is looked at once per step, after it: its break force against the step's load, and
  // its spring for the next step (the pose stays as the step left it unless a body is moved
  // from code, which steers again).
  struct WatchedJoint {
    b2Joint* joint;
    Joint* owner;
    float breakForce;
    JointSpring spring;
    bool hinge;  ///< a revolute joint
  };
  std::vector<WatchedJoint> watched_;
  static void steer(const WatchedJoint& w);
  std::vector<ContactEvent> contacts_;
  std::vector<ContactEvent> delivering_;
  std::vector<TriggerPair> triggers_;
};

}  // namespace host
