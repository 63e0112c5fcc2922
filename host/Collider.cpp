/*
 * Turns a collider's shape settings into Box2D fixtures and keeps them in step with the object's
 * life. Waking, activating and enabling build the fixtures; deactivating, disabling and removal
 * destroy them. They hang on the body of a Rigidbody found through the object's parents or,
 * without one, on a static body that the collider creates, registers with Physics and later
 * destroys. body_ is the body in use either way, while ownStaticBody_ is set only in the second
 * case.
 */
#include "host/Collider.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Rigidbody.h"
#include "host/World.h"

namespace host {

namespace {
// Added to the default category of fixtures on static bodies, and the one bit that
// onlyTouchesStatic colliders accept.
constexpr uint16 kStaticCategory = 0x4000;
// Two onlyTouchesStatic colliders never meet, since 0x8000 & 0x4000 is 0.
constexpr uint16 kStaticOnlyCategory = 0x8000;
}  // namespace

void Collider::fields(Fields& f) {
  f("shape", shape);
  f("size", size);
  f("radius", radius);
  f("offset", offset);
  f("points", points);
  f("isTrigger", isTrigger);
  f("friction", friction);
  f("bounciness", bounciness);
  f("density", density);
  f("onlyTouchesStatic", onlyTouchesStatic);
  // A change goes through setEnabled so that fixtures follow it. It comes last, so enabling builds
  // them from the values just read; fixtures that already exist keep their old shape until
  // rebuilt.
  bool on = enabled_;
  f("enabled", on);
  if (on != enabled_) setEnabled(on);
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = object().getInParents<Rigidbody>();
  // A Rigidbody that has no Box2D body counts as none, and createFixtures then falls back to a
  // static body.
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
  if (world().physics().alive()) world().physics().dropIgnores(this);
}

void Collider::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Before waking or while inactive only the flag changes; onAwake and onActiveChanged read it
  // later.
  if (!isAwake() || !object().activeInHierarchy()) return;
  if (on)
    createFixtures();
  else
    destroyFixtures();
}

void Collider::rebuild() {
  if (fixtures_.empty()) return;
  destroyFixtures();
  createFixtures();
}

void Collider::createFixtures() {
  Physics& physics = world().physics();
  // Existing fixtures end the call, so building twice adds no duplicates.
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
    // The pose the static body was given, which followObject compares with the object's.
    syncedPos_ = p.xy();
    syncedAngle_ = object().rotation();
    physics.addStatic(this);
  }
  // Shapes are built in the body's frame: the collider's object may sit below the body's.
  Object* bodyObj = rb ? &rb->object() : &object();
  Vec2 bodyPos = bodyObj->position().xy();
  float bodyAngle = bodyObj->rotation();
  auto toBody = [&](Vec2 local) {
    // Goes through world space. With the body at (1, 0) turned by 90 degrees, a point at world (3,
    // 0) is (2, 0) away and becomes (0, -2) in the body's frame.
    Vec2 w = object().transformPoint(local);
    return (w - bodyPos).rotated(-bodyAngle);
  };
  Vec3 s = object().lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  auto polygonOf = [&](const std::vector<Vec2>& local) {
    b2Vec2 pts[b2_maxPolygonVertices];
    // Points beyond Box2D's limit are dropped, and fewer than three add no fixture.
    int n = std::min<int>(static_cast<int>(local.size()), b2_maxPolygonVertices);
    for (int i = 0; i < n; ++i) {
      Vec2 p = toBody(local[i]);
      pts[i] = {p.x, p.y};
    }
    b2PolygonShape poly;
    if (n < 3) return;
    poly.Set(pts, n);
    addShape(poly);
  };
  auto boxAt = [&](Vec2 c, Vec2 half) {
    polygonOf({c + Vec2{-half.x, -half.y}, c + Vec2{half.x, -half.y}, c + Vec2{half.x, half.y},
               c + Vec2{-half.x, half.y}});
  };
  auto circleAt = [&](Vec2 c, float r) {
    b2CircleShape circle;
    Vec2 p = toBody(c);
    circle.m_p = {p.x, p.y};
    // A circle cannot be stretched, so the larger scale wins: radius 1 at scale (2, 3) becomes 3.
    circle.m_radius = std::max(r * std::max(sx, sy), 0.005f);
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
      // Size (1, 3) at scale 1 gives r = 0.5 and half = 1: a box 2 high with circles at +1 and -1,
      // 3 high in all. circleAt multiplies by the larger scale, so dividing by it here leaves r *
      // sx, the box's scaled half-width.
      if (vertical) {
        float r = size.x * 0.5f, half = std::max(size.y * 0.5f - r, 0.0f);
        if (half > 0) boxAt(offset, {r, half});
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
  if (rb) rb->refreshMass();
}

void Collider::addShape(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = isTrigger;
  def.friction = friction;
  def.restitution = bounciness;
  def.density = std::max(density, 0.001f);
  // Box2D's own category filter, so that a crowd of debris costs no contact at all.
  if (body_->GetType() == b2_staticBody) def.filter.categoryBits |= kStaticCategory;
  // Overwrites the category set above, so even on a static body such a fixture no longer counts as
  // static to others of its kind.
  if (onlyTouchesStatic) {
    def.filter.categoryBits = kStaticOnlyCategory;
    def.filter.maskBits = kStaticCategory;
  }
  def.userData.pointer = world().physics().idOf(this);
  fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider::destroyFixtures() {
  Physics& physics = world().physics();
  // Once Physics is no longer alive, Box2D is left alone and just the pointers are cleared.
  if (physics.alive() && body_) {
    physics.forgetCollider(this);
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    if (ownStaticBody_) {
      physics.removeStatic(this);
      physics.b2().DestroyBody(ownStaticBody_);
    }
    // The mass changes only if the fixtures hung on this Rigidbody's body.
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

// Needs ownStaticBody_, so it may be called only while the collider has its own static body. An
// unmoved object costs no SetTransform.
void Collider::followObject() {
  Vec3 p = object().position();
  float angle = object().rotation();
  if (p.xy() == syncedPos_ && angle == syncedAngle_) return;
  ownStaticBody_->SetTransform({p.x, p.y}, angle * kDegToRad);
  syncedPos_ = p.xy();
  syncedAngle_ = angle;
}

}  // namespace host
