#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

class Rigidbody;

enum class ShapeKind { box = 0, circle = 1, capsule = 2, polygon = 3 };

class Collider;
template <>
inline constexpr unsigned kindBit<Collider> = Component::kindCollider;

/// A collision shape on its object, solid or a trigger area. It joins the body of the nearest
/// Rigidbody at or above its object; without one it is a static collider of its own.
class Collider : public ComponentOf<Collider> {
 public:
  const char* typeName() const override { return "collider"; }
  void fields(Fields& f) override;
  int awakeOrder() const override { return 1; }
  void onAwake() override;
  void onActiveChanged(bool active) override;
  void onRemoved() override;
  void onCloned() override {
    body_ = ownStaticBody_ = nullptr;
    fixtures_.clear();
    ignoreKeys_.clear();
    physicsId_ = 0;
    group_ = 0;
  }

  /// The largest size, radius, offset or point a collider takes, in local units.
  static constexpr double kSizeLimit = 1e4;
  static constexpr double kSmallestSize = 0.001;

  ShapeKind shape = ShapeKind::box;
  Vec2 size{1, 1};      ///< box and capsule, local units before the object's scale
  float radius = 0.5f;  ///< circle
  Vec2 offset;
  std::vector<Vec2> points;  ///< polygon, counter-clockwise, at most 8
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;  ///< only the distribution of the body's mass
  /// Touches only static colliders (ground, walls), never a moving body nor another such
  /// collider: light debris that must not jostle what it lands among. Read when the fixtures
  /// are made, as is whether a collider is static.
  bool onlyTouchesStatic = false;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Rebuilds the fixtures after a change of shape, size or trigger flag.
  void rebuild();
  Rigidbody* attachedRigidbody() const;
  bool overlapsPoint(Vec2 worldPoint) const;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  b2Body* body() const { return body_; }
  /// The group of colliders it never meets (a stickman's parts share one); 0 for none.
  int16_t collisionGroup() const { return group_; }
  /// A collider with a static body of its own follows its object when the object moves.
  /// Moves its own static body to where the object stands; true when it had moved away.
  bool followObject();

 private:
  friend class Physics;
  size_t staticIndex_ = 0;
  uint32_t physicsId_ = 0;  ///< what its fixtures carry and ignored pairs are keyed by
  std::vector<uint64_t> ignoreKeys_;
  int16_t group_ = 0;  ///< Box2D's group of colliders that never meet each other; 0 for none
  Vec2 syncedPos_;
  float syncedAngle_ = 0;
  /// Where an object below the body's object (or that object itself) sits in the body's frame.
  struct BodyFrame {
    Vec2 offset;
    float degrees = 0;
  };
  static BodyFrame bodyFrameOf(const Object& o, const Object* bodyObject);
  void createFixtures();
  void destroyFixtures();
  void addShape(const b2Shape& shape);
  bool enabled_ = true;
  b2Body* body_ = nullptr;
  b2Body* ownStaticBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace host
