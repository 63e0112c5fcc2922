/*
 * Turns a collider's fields into Box2D fixtures, on the body of the nearest Rigidbody or on a
 * static body of its own. createFixtures() picks the body, works out the shapes in that body's
 * frame and passes them to addShape(); destroyFixtures() undoes it. Waking, activation, enabling
 * and field writes all go through this pair. A static body's last pose is remembered, so
 * followObject() can tell when the object has moved.
 */
#include "host/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

namespace host {

namespace {
// Two fixtures meet only if each one's mask accepts the other's category. Debris has category
// 0x8000 and mask 0x4000: against a static fixture 0x4000 matches, against a moving body's default
// category 0x0001 or other debris it gives 0.
constexpr uint16 kStaticCategory = 0x4000;
constexpr uint16 kStaticOnlyCategory = 0x8000;

// Above 0 when b lies left of the line from o to a: (0,0), (1,0), (0,1) gives 1. The products are
// taken in double, so thin triangles keep their sign.
double cross(Vec2 o, Vec2 a, Vec2 b) {
  return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise, of points kept apart by more than Box2D welds together.
std::vector<Vec2> hullOf(std::vector<Vec2> pts) {
  // The two passes below need the points ordered by x, then y.
  std::sort(pts.begin(), pts.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> kept;
  const float weld = b2_linearSlop;
  for (Vec2 p : pts) {
    bool close = false;
    for (Vec2 k : kept) close = close || (p - k).sqrMagnitude() < weld * weld;
    if (!close) kept.push_back(p);
  }
  // Too few points for a hull; the caller sees the size and uses a box.
  if (kept.size() < 3) return kept;
  std::vector<Vec2> hull(2 * kept.size());
  size_t k = 0;
  // Lower edge, left to right. A point that makes no left turn is dropped, and so are points in
  // the middle of a straight edge.
  for (size_t i = 0; i < kept.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // Upper edge, right to left, starting at the last point but one. The bound t keeps this pass
  // from removing points of the lower edge.
  for (size_t i = kept.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // The second pass ends on the starting point again, so the last entry is left off. Points in a
  // line leave just their two ends.
  hull.resize(k - 1);
  return hull;
}

// Sum of the triangles from the origin to each edge, halved; positive for a counter-clockwise
// hull. A unit square gives 1.
double areaOf(const std::vector<Vec2>& hull) {
  double a = 0;
  for (size_t i = 0; i < hull.size(); ++i) a += cross({}, hull[i], hull[(i + 1) % hull.size()]);
  return a / 2;
}

// A polygon Box2D can build from these points (in the body's frame): their hull, or, when the
// points are too close together or in a line for that, the smallest box round them.
b2PolygonShape buildablePolygon(const std::vector<Vec2>& pts) {
  std::vector<Vec2> hull = hullOf(pts);
  b2PolygonShape poly;
  if (hull.size() >= 3 && hull.size() <= b2_maxPolygonVertices &&
      areaOf(hull) > b2_linearSlop * b2_linearSlop) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = {hull[i].x, hull[i].y};
    poly.Set(v, static_cast<int>(hull.size()));
    return poly;
  }
  Vec2 lo = pts.empty() ? Vec2{} : pts[0], hi = lo;
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 half = (hi - lo) * 0.5f, c = (hi + lo) * 0.5f;
  // Each half side is at least the slop, so points in a line from (0,0) to (2,0) give a box of
  // half width 1 and half height b2_linearSlop. No points give a tiny box at the origin.
  poly.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), {c.x, c.y}, 0);
  return poly;
}

}  // namespace

// A live collider is rebuilt as soon as any of its fields is written, so the physics always
// has the shape the fields say; reading them changes nothing.
void Collider::fields(Fields& f) {
  auto rebuilt = [&] { rebuild(); };
  f("shape", shape, Range::between(0, 3)).onWrite(rebuilt);
  f("size", size, Range::between(kSmallestSize, kSizeLimit)).onWrite(rebuilt);
  f("radius", radius, Range::between(kSmallestSize, kSizeLimit)).onWrite(rebuilt);
  f("offset", offset, Range::between(-kSizeLimit, kSizeLimit)).onWrite(rebuilt);
  f("points", points, Range::between(-kSizeLimit, kSizeLimit)).onWrite(rebuilt);
  f("isTrigger", isTrigger).onWrite(rebuilt);
  f("friction", friction, Range::between(0, 1000)).onWrite(rebuilt);
  f("bounciness", bounciness, Range::between(0, 1000)).onWrite(rebuilt);
  f("density", density, Range::between(0, 1e6)).onWrite(rebuilt);
  f("onlyTouchesStatic", onlyTouchesStatic).onWrite(rebuilt);
  // Goes through a copy: written straight into enabled_, the value would look unchanged to
  // setEnabled(), which would return without touching the fixtures.
  bool on = enabled_;
  f("enabled", on).onWrite([&] { setEnabled(on); });
}

// A Rigidbody whose body does not exist yet counts as none, and createFixtures() would then make a
// static body.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = object().getInParents<Rigidbody>();
  return rb && rb->body() ? rb : nullptr;
}

void Collider::onAwake() {
  if (enabled_) createFixtures();
}

void Collider::onActiveChanged(bool active) {
  if (active && enabled_)
    createFixtures();
  else
    destroyFixtures();
}

void Collider::onRemoved() {
  destroyFixtures();
  // Called here and not in destroyFixtures(), which also runs at every rebuild and deactivation.
  if (world().physics().alive()) world().physics().dropIgnores(this);
}

void Collider::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is stored even when nothing can be built now; onAwake() and onActiveChanged() read it
  // later.
  if (!isAwake() || !object().activeInHierarchy()) return;
  if (on)
    createFixtures();
  else
    destroyFixtures();
}

void Collider::rebuild() {
  if (!isAwake() || !enabled_ || !object().activeInHierarchy()) return;
  destroyFixtures();
  createFixtures();
}

void Collider::createFixtures() {
  Physics& physics = world().physics();
  // With fixtures already in place a second call adds nothing, so waking and activation may both
  // come here.
  if (!physics.alive() || !fixtures_.empty()) return;
  Rigidbody* rb = attachedRigidbody();
  if (rb) {
    body_ = rb->body();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object().position();
    def.position = {p.x, p.y};
    def.angle = object().rotation() * kDegToRad;
    body_ = ownStaticBody_ = physics.b2().CreateBody(&def);
    syncedPos_ = p.xy();
    syncedAngle_ = object().rotation();
    physics.addStatic(this);
  }
  // Shapes are built in the body's frame from the objects' local poses, never through world
  // coordinates: far from the origin a float has too few digits left for a small polygon.
  BodyFrame frame = bodyFrameOf(object(), rb ? &rb->object() : &object());
  // Positions use the signed scale, so a negative one mirrors the shape; hullOf() then restores
  // the counter-clockwise order Box2D needs. Radii use the absolute values.
  Vec3 s = object().lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  // Scale, then turn, then shift. With scale 2, a frame turned 180 degrees and offset (3,0), the
  // point (1,0) becomes (2,0), then (-2,0), then (1,0).
  auto toBody = [&](Vec2 local) {
    return frame.offset + Vec2{local.x * s.x, local.y * s.y}.rotated(frame.degrees);
  };
  // Fewer than three points make no shape, and points past Box2D's vertex limit are left out.
  auto polygonOf = [&](const std::vector<Vec2>& local) {
    if (local.size() < 3) return;
    std::vector<Vec2> pts;
    for (size_t i = 0; i < local.size() && i < b2_maxPolygonVertices; ++i)
      pts.push_back(toBody(local[i]));
    addShape(buildablePolygon(pts));
  };
  auto boxAt = [&](Vec2 c, Vec2 half) {
    polygonOf({c + Vec2{-half.x, -half.y}, c + Vec2{half.x, -half.y}, c + Vec2{half.x, half.y},
               c + Vec2{-half.x, half.y}});
  };
  auto circleAt = [&](Vec2 c, float r) {
    b2CircleShape circle;
    Vec2 p = toBody(c);
    circle.m_p = {p.x, p.y};
    // Box2D has no ellipses, so the larger scale counts: radius 0.5 at scale (2,1) becomes 1.
    float scaled = r * std::max(sx, sy);
    circle.m_radius = scaled > 0.005f ? scaled : 0.005f;
    addShape(circle);
  };
  switch (shape) {
    case ShapeKind::box:
      boxAt(offset, size * 0.5f);
      break;
    case ShapeKind::circle:
      circleAt(offset, radius);
      break;
    case ShapeKind::polygon: {
      std::vector<Vec2> pts;
      for (Vec2 p : points) pts.push_back(p + offset);
      polygonOf(pts);
      break;
    }
    case ShapeKind::capsule: {
      // A box between two round ends, along the longer side.
      bool vertical = size.y * sy >= size.x * sx;
      if (vertical) {
        // Here half is the distance from the middle to the centre of each round end. Size (1,3)
        // gives r 0.5 and half 1: a box 1 by 2 with circles at 1 above and below. At half 0 the
        // box is skipped and both circles coincide.
        float r = size.x * 0.5f, half = std::max(size.y * 0.5f - r, 0.0f);
        if (half > 0) boxAt(offset, {r, half});
        // circleAt() multiplies by the larger scale, so it is divided out first. With r 0.5 and
        // scale (1,3) the radius ends as 0.5, matching the box's half width.
        circleAt(offset + Vec2{0, half}, r * sx / std::max(sx, sy));
        circleAt(offset - Vec2{0, half}, r * sx / std::max(sx, sy));
      } else {
        float r = size.y * 0.5f, half = std::max(size.x * 0.5f - r, 0.0f);
        if (half > 0) boxAt(offset, {half, r});
        circleAt(offset + Vec2{half, 0}, r * sy / std::max(sx, sy));
        circleAt(offset - Vec2{half, 0}, r * sy / std::max(sx, sy));
      }
      break;
    }
  }
  // Box2D recomputes the body's mass as fixtures are added, so the Rigidbody refreshes it once all
  // of them are in.
  if (rb) rb->refreshMass();
}

// Climbs to the body's object, or to a root, and adds up the poses on the way back. A child at
// (3,0) turned 180 degrees, with its own child at (1,0) turned 10, gives offset (2,0) and 190
// degrees at scale 1. The body's frame carries no scale, so each step applies the parent's full
// scale.
Collider::BodyFrame Collider::bodyFrameOf(const Object& o, const Object* bodyObject) {
  if (&o == bodyObject || !o.parent()) return {};
  const Object& p = *o.parent();
  BodyFrame up = bodyFrameOf(p, bodyObject);
  Vec3 ps = p.lossyScale();
  Vec2 local = o.localPosition().xy();
  return {up.offset + Vec2{local.x * ps.x, local.y * ps.y}.rotated(up.degrees),
          up.degrees + o.localEuler().z};
}

void Collider::addShape(const b2Shape& shape) {
  b2FixtureDef def;
  // CreateFixture() copies the shape, so the caller's local one may go afterwards.
  def.shape = &shape;
  def.isSensor = isTrigger;
  def.friction = friction;
  def.restitution = bounciness;
  def.density = std::max(density, 0.001f);
  // Box2D's own category filter, so that a crowd of debris costs no contact at all.
  if (body_->GetType() == b2_staticBody) def.filter.categoryBits |= kStaticCategory;
  if (onlyTouchesStatic) {
    // Replaces the static bit set above, so two colliders with this flag do not meet even when one
    // is static.
    def.filter.categoryBits = kStaticOnlyCategory;
    def.filter.maskBits = kStaticCategory;
  }
  def.filter.groupIndex = group_;
  Physics& physics = world().physics();
  physics.idOf(this);
  def.userData.pointer = physics.fixtureTag(this);
  fixtures_.push_back(body_->CreateFixture(&def));
  physics.noteChange();
}

void Collider::destroyFixtures() {
  Physics& physics = world().physics();
  // Once the physics is gone its bodies are too, and only the pointers are cleared.
  if (physics.alive() && body_) {
    physics.noteChange();
    physics.forgetCollider(this);
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    if (ownStaticBody_) {
      physics.removeStatic(this);
      physics.b2().DestroyBody(ownStaticBody_);
    }
    // Only a Rigidbody still holding this very body is refreshed; a collider that had its own
    // static body leaves the one above alone.
    if (Rigidbody* rb = object().getInParents<Rigidbody>(); rb && rb->body() == body_)
      rb->refreshMass();
  }
  fixtures_.clear();
  body_ = nullptr;
  ownStaticBody_ = nullptr;
}

bool Collider::overlapsPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

}  // namespace host

namespace host {

// Call it only while the collider has its own static body, as the pointer is not checked. The
// exact comparison works because the stored pose comes from the same getters. Scale is not
// compared: a change of it needs rebuild().
bool Collider::followObject() {
  Vec3 p = object().position();
  float angle = object().rotation();
  if (p.xy() == syncedPos_ && angle == syncedAngle_) return false;
  ownStaticBody_->SetTransform({p.x, p.y}, angle * kDegToRad);
  syncedPos_ = p.xy();
  syncedAngle_ = angle;
  return true;
}

}  // namespace host
