/*
 * Estimates what a group of objects would cost the physics by walking live trees or posed copies
 * into running totals: bodies, joints per body and one square of bounds per enabled collider.
 * Nothing resets the totals, so whatever is to be judged together has to be added to one budget
 * before overBudget compares it with the limits.
 */
#include "host/physics/PhysicsBudget.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/physics/Collider.h"
#include "host/physics/Joint.h"
#include "host/physics/Rigidbody.h"

namespace host {

namespace {
// Farthest the shape gets from its own centre, before offset and scale, so it holds at every
// angle; a 3 by 4 box gives 2.5.
float reach(const Collider& c) {
  switch (c.shape) {
    case ShapeKind::circle:
      return std::fabs(c.radius);
    case ShapeKind::polygon: {
      float far = 0;
      for (Vec2 p : c.points) far = std::max(far, p.magnitude());
      return far;
    }
    default:
      return 0.5f * std::hypot(c.size.x, c.size.y);
  }
}
}  // namespace

void PhysicsBudget::add(const Collider& c, Vec2 position, float scale, uintptr_t owner) {
  if (!c.enabled()) return;
  // Box2D pairs colliders whose bounds, fattened by its margin, overlap.
  float r = (c.offset.magnitude() + reach(c)) * std::fabs(scale) + b2_aabbExtension;
  // The offset counts in full because turning the object can swing the collider to either side:
  // offset 1, reach 2.5 and scale 2 give a half-width of 7 plus the margin.
  bounds_.push_back({{position.x - r, position.y - r}, {position.x + r, position.y + r}, owner});
}

// Told apart by the order they come to life in (bodies, colliders, joints), which costs far
// less than a cast of every component of a crowd.
void PhysicsBudget::addPart(Object& part, Vec2 position, float scale, uintptr_t owner) {
  for (const auto& c : part.components()) {
    int order = c->awakeOrder();
    if (order == 0) {
      bodies_ += componentAs<Rigidbody>(c.get()) != nullptr;
    } else if (order == 1) {
      if (auto* collider = componentAs<Collider>(c.get())) add(*collider, position, scale, owner);
    } else if (order == 2) {
      auto* j = componentAs<Joint>(c.get());
      if (!j) continue;
      // A joint loads both of its ends, so it counts once for each body it finds; a joint with no
      // connected body counts only for its own.
      if (Rigidbody* own = part.getInParents<Rigidbody>()) ++joints_[own];
      if (Rigidbody* other = j->connectedBody.get()) ++joints_[other];
    }
  }
}

void PhysicsBudget::addTree(Object& root, uintptr_t owner, Vec2 moveBy) {
  Vec3 s = root.lossyScale();
  // Positions are read in world space for each part, so moveBy is handed down unchanged and shifts
  // every part exactly once.
  addPart(root, root.position().xy() + moveBy, std::max(std::fabs(s.x), std::fabs(s.y)), owner);
  for (const auto& ch : root.children())
    if (Object* o = ch.get(); o && o->activeSelf()) addTree(*o, owner, moveBy);
}

void PhysicsBudget::addCopy(const std::vector<Object*>& parts, const std::vector<LocalPose>& poses,
                            uintptr_t owner) {
  struct Placed {
    Vec2 at, scale;
    float angle = 0;
    bool on = true;
  };
  std::vector<Placed> placed(parts.size());
  for (size_t i = 0; i < parts.size() && i < poses.size(); ++i) {
    const LocalPose& p = poses[i];
    Placed mine{p.position.xy(), p.scale.xy(), p.angles.z, p.active};
    // Only earlier parts are searched, since a parent's pose must be worked out first; a part
    // whose parent is not among them keeps its pose as given.
    auto up = std::find(parts.begin(), parts.begin() + i, parts[i]->parent());
    if (i > 0 && up != parts.begin() + i) {
      const Placed& u = placed[up - parts.begin()];
      // A parent at (10, 0) with scale 2 and no turn puts a child at local (1, 0) on (12, 0).
      mine = {u.at + Vec2{p.position.x * u.scale.x, p.position.y * u.scale.y}.rotated(u.angle),
              {u.scale.x * p.scale.x, u.scale.y * p.scale.y},
              u.angle + p.angles.z,
              u.on && p.active};
    }
    // Stored even when switched off, so that the parts below inherit the off state.
    placed[i] = mine;
    if (!mine.on) continue;
    addPart(*parts[i], mine.at, std::max(std::fabs(mine.scale.x), std::fabs(mine.scale.y)), owner);
  }
}

// A sweep along x: each box meets the boxes still open where it begins.
size_t PhysicsBudget::overlappingPairs(size_t stopAfter) const {
  std::vector<const ColliderBounds*> order;
  for (const ColliderBounds& b : bounds_) order.push_back(&b);
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->lo.x < b->lo.x; });
  std::vector<const ColliderBounds*> open;
  size_t pairs = 0;
  for (const ColliderBounds* b : order) {
    // Later boxes begin no farther left, so one that ends before this one can meet none of them.
    std::erase_if(open, [&](const ColliderBounds* o) { return o->hi.x < b->lo.x; });
    for (const ColliderBounds* o : open)
      if (o->owner != b->owner && o->lo.y <= b->hi.y && b->lo.y <= o->hi.y && ++pairs > stopAfter)
        return pairs;
    open.push_back(b);
  }
  return pairs;
}

std::string PhysicsBudget::overBudget() const {
  if (bodies_ > kMaxBodies)
    return std::to_string(bodies_) + " bodies, at most " + std::to_string(kMaxBodies);
  size_t joints = 0;
  for (const auto& [body, n] : joints_) joints = std::max(joints, n);
  if (joints > kMaxJointsOnABody)
    return "a body held by " + std::to_string(joints) + " joints, at most " +
           std::to_string(kMaxJointsOnABody);
  // Counting stops one past the limit, so the message can only say "more than".
  if (overlappingPairs() > kMaxOverlaps)
    return "more than " + std::to_string(kMaxOverlaps) +
           " pairs of things lying on one another (spread them out)";
  return {};
}

}  // namespace host
