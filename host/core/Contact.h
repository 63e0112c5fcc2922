#pragma once
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

class Collider;
class Rigidbody;
class Object;

/// What a behaviour is told when its collider starts touching another one.
/// Valid for the duration of the callback.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, none for a static collider
  Ref<Object> object;        // the other collider's object
  Ref<Collider> ownCollider;
  std::vector<Vec2> points;  // world contact points
  Vec2 relativeVelocity;
};

}  // namespace host
