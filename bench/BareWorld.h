#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host {
class Physics;
}

namespace bench {

/// A plain Box2D world copied from the game's: the same bodies (type, pose, velocity, mass data,
/// damping, flags), fixtures (shape, friction, restitution, density, sensor, filter), revolute
/// and distance joints with their settings, and a contact filter holding the same ignored
/// pairs. Stepping it shows what Box2D alone costs for the game's scene. Like any game on
/// Box2D it listens for contacts (it only counts them): Box2D does extra work per step for a
/// world that has a listener at all.
class BareWorld : public b2ContactFilter, public b2ContactListener {
 public:
  explicit BareWorld(host::Physics& game);
  BareWorld(const BareWorld&) = delete;

  b2World& b2() { return *world_; }
  /// The copy of a body of the game's world.
  b2Body* copyOf(b2Body* gameBody) const;
  void step(float dt) { world_->Step(dt, velocityIterations_, positionIterations_); }
  /// The game's hinge springs keep its stickmen standing; the copy's stand the same way, or it
  /// would simulate a heap of fallen ones. Call before each step; not part of Box2D's cost.
  void steerSprings();
  size_t ignoredPairs() const { return ignored_.size(); }
  size_t contactsBegun() const { return contactsBegun_; }

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact*) override { ++contactsBegun_; }
  void copyBodies(b2World& game);
  void copyJoints(b2World& game);
  void copyIgnoredPairs(host::Physics& game);
  static uint64_t key(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

  std::unique_ptr<b2World> world_;
  std::unordered_map<b2Body*, b2Body*> bodies_;
  std::unordered_map<b2Fixture*, b2Fixture*> fixtures_;  ///< game fixture -> copy
  std::unordered_set<uint64_t> ignored_;
  struct Spring {
    b2RevoluteJoint* joint;
    float gain, rest, maxSpeed;
  };
  std::vector<Spring> springs_;
  size_t contactsBegun_ = 0;
  uint32_t velocityIterations_, positionIterations_;
};

}  // namespace bench
