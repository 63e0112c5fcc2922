#include "controls/Frozen.h"

#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

namespace {
// The pin sits a little above the centre of the part it holds.
constexpr host::Vec2 kMarkOffset{0, 0.15f};
}  // namespace

STICKBOX_BEHAVIOUR(Frozen);

void Frozen::fields(host::Fields& f) {
  f("bodies", bodies);
  f("mark", mark);
}

bool Frozen::isFrozen(const host::Object& whole) {
  auto* f = whole.get<Frozen>();
  return f && f->enabled;
}

// Whatever sets a speed on a frozen body (a car's drive, a conveyor) is undone at once.
void Frozen::fixedUpdate() {
  for (auto& b : bodies)
    if (host::Rigidbody* body = b.get()) {
      body->setVelocity({});
      body->setAngularVelocity(0);
    }
}

void Frozen::onDestroy() {
  if (host::Object* m = mark.get()) world().destroy(m);
}

void Frozen::freeze(host::Object& whole, host::Object& pinned, host::Object* markTemplate) {
  if (isFrozen(whole)) return;
  auto* frozen = whole.get<Frozen>();
  if (!frozen) frozen = whole.add<Frozen>();
  frozen->enabled = true;
  for (host::Rigidbody* body : whole.getInChildren<host::Rigidbody>()) {
    if (body->bodyType != host::BodyType::dynamic) continue;
    body->setBodyType(host::BodyType::kinematic);
    frozen->bodies.emplace_back(body);
  }
  frozen->fixedUpdate();
  if (!markTemplate) return;
  host::World& world = whole.world();
  host::Vec2 at = pinned.position().xy() + kMarkOffset;
  host::Object* mark = world.instantiate(markTemplate, {at.x, at.y, pinned.position().z}, 0);
  mark->follow(&pinned, kMarkOffset);
  mark->setActive(true);
  frozen->mark = host::Ref<host::Object>(mark);
}

void Frozen::release(host::Object& whole) {
  auto* frozen = whole.get<Frozen>();
  if (!frozen) return;
  for (auto& b : frozen->bodies)
    if (host::Rigidbody* body = b.get()) body->setBodyType(host::BodyType::dynamic);
  if (host::Object* m = frozen->mark.get()) whole.world().destroy(m);
  frozen->mark = nullptr;
  frozen->bodies.clear();
  // Kept, switched off: it may be frozen again within the same frame.
  frozen->enabled = false;
}
