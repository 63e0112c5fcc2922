/*
 * Finds a clear spot for a newly made object by trying shifts on a grid. settle lists the shifts
 * round the wanted place, sorts them by cost and takes the first for which overlaps finds nothing
 * in the way. overlaps tests the object's fixtures at a shifted transform without moving a body,
 * asking the Box2D world what they would touch. No state is kept between calls, and settle moves
 * the object once at most, at its end.
 */
#include "controls/SpawnPlacement.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace {
// The search looks this far round the point asked for, in steps of this size (world units).
constexpr float kReachSide = 6, kReachUp = 8, kStep = 0.25f;

bool counts(const host::Collider& c) { return !c.isTrigger && !c.onlyTouchesStatic; }

std::vector<host::Collider*> solidColliders(const host::Object& root) {
  std::vector<host::Collider*> out;
  for (host::Collider* c : root.getInChildren<host::Collider>())
    if (counts(*c)) out.push_back(c);
  return out;
}

bool isPartOf(const host::Object& o, const host::Object& root) {
  for (const host::Object* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Box2D's broad phase hands over every fixture whose box touches the query's.
class Overlap : public b2QueryCallback {
 public:
  // The transform is held by value and the rest by reference, so a query must not outlive the call
  // that made it.
  Overlap(host::Physics& physics, const host::Object& root, const b2Fixture& mine,
          const b2Transform& at)
      : physics_(physics), root_(root), mine_(mine), at_(at) {}
  bool ReportFixture(b2Fixture* other) override {
    host::Collider* c = physics_.colliderOf(other);
    // Returning true asks Box2D for the next fixture, so triggers, debris and the object's own
    // parts are passed over; false ends the query at the first real overlap.
    if (!c || !counts(*c) || isPartOf(c->object(), root_)) return true;
    for (int i = 0; i < mine_.GetShape()->GetChildCount(); ++i)
      for (int j = 0; j < other->GetShape()->GetChildCount(); ++j)
        if (b2TestOverlap(mine_.GetShape(), i, other->GetShape(), j, at_,
                          other->GetBody()->GetTransform())) {
          found = true;
          return false;
        }
    return true;
  }
  bool found = false;

 private:
  host::Physics& physics_;
  const host::Object& root_;
  const b2Fixture& mine_;
  b2Transform at_;
};
}  // namespace

std::optional<SpawnPlacement::Bounds> SpawnPlacement::boundsOf(const host::Object& root) {
  std::optional<Bounds> out;
  for (host::Collider* c : solidColliders(root))
    for (b2Fixture* f : c->fixtures())
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
        host::Vec2 lo{box.lowerBound.x, box.lowerBound.y}, hi{box.upperBound.x, box.upperBound.y};
        // The first box seeds both corners; starting from zero would stretch the bounds to the
        // world's origin.
        if (!out) out = Bounds{lo, hi};
        out->min = {std::min(out->min.x, lo.x), std::min(out->min.y, lo.y)};
        out->max = {std::max(out->max.x, hi.x), std::max(out->max.y, hi.y)};
      }
  return out;
}

bool SpawnPlacement::overlaps(const host::Object& root, host::Vec2 shift) {
  host::Physics& physics = root.world().physics();
  for (host::Collider* c : solidColliders(root))
    for (b2Fixture* f : c->fixtures()) {
      b2Transform at = f->GetBody()->GetTransform();
      // Only the position shifts; the rotation stays, and the body keeps its own transform.
      at.p += b2Vec2(shift.x, shift.y);
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, at, i);
        Overlap query(physics, root, *f, at);
        physics.b2().QueryAABB(&query, box);
        if (query.found) return true;
      }
    }
  return false;
}

void SpawnPlacement::settle(host::Object& root, host::Vec2 areaMin, host::Vec2 areaMax,
                            host::Vec2 wanted) {
  // The bodies stand where they were made until the next step, so every shift is tried from
  // there and applied once.
  host::Vec2 at = root.position().xy();
  host::Vec2 to = at + wanted;
  host::Vec2 inside{host::clampf(to.x, areaMin.x, areaMax.x),
                    host::clampf(to.y, areaMin.y, areaMax.y)};
  // Nearest first; a step up costs half a step aside, so a thing dropped on another lands on
  // top of it rather than beside it.
  struct Candidate {
    host::Vec2 shift;
    float cost;
  };
  std::vector<Candidate> candidates;
  int side = static_cast<int>(kReachSide / kStep), up = static_cast<int>(kReachUp / kStep);
  // With these constants the grid runs 24 steps to either side, 2 down and 32 up: 49 columns of 35
  // rows, so at most 1715 shifts to test.
  for (int i = -side; i <= side; ++i)
    for (int j = -2; j <= up; ++j) {
      host::Vec2 shift = inside - at + host::Vec2{i * kStep, j * kStep};
      host::Vec2 p = at + shift;
      // The area limits the root's position, not its bounds, so colliders may still reach past the
      // edge.
      if (p.x < areaMin.x || p.x > areaMax.x || p.y < areaMin.y || p.y > areaMax.y) continue;
      // Counted in steps: two aside, four up or one down each cost 2. The unshifted place costs 0
      // and is tried first.
      float cost = std::abs(static_cast<float>(i)) + (j >= 0 ? 0.5f * j : 2.0f * -j);
      candidates.push_back({shift, cost});
    }
  // Being stable, the sort leaves equal costs in loop order, so a shift to the left is tried
  // before its mirror on the right.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  host::Vec2 chosen = inside - at;
  for (const Candidate& c : candidates)
    if (!overlaps(root, c.shift)) {
      chosen = c.shift;
      break;
    }
  if (chosen.x != 0 || chosen.y != 0) root.setPosition(at + chosen);
}
