#include "controls/bin.h"

#include "controls/ObjectActions.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/ui/UiRect.h"

namespace {
constexpr float kSwell = 0.15f;
constexpr float kPuffSpread = 0.3f;  // world units between puffs
}  // namespace

void bin::grow(float by) {
  if (auto* rect = object().get<host::UiRect>()) rect->scale += {by, by};
}

// A small ring of puffs round the spot, each rising and fading by itself.
void bin::puffAt(host::Vec2 at) {
  host::Object* smoke = puff.get();
  if (!smoke) return;
  for (int i = 0; i < puffs; ++i) {
    float side = static_cast<float>(i) - static_cast<float>(puffs - 1) / 2;
    host::Object* copy = world().instantiate(smoke, {at.x + side * kPuffSpread, at.y, 0}, 0);
    if (copy) copy->setActive(true);
  }
}

void bin::onPointerEnter() { grow(kSwell); }

void bin::onPointerExit() { grow(-kSwell); }

// Only the finger's own checker counts: what merely falls or is thrown onto the bin stays.
void bin::onTriggerEnter(host::Collider& other) {
  display* d = display::find(world());
  if (!d || !d->pressedInst || other.object().name() != "HingeCheckerCollider") return;
  host::Vec2 at = d->pressedInst->position().xy();
  objectActions::throwAway(*d->pressedInst.get());
  puffAt(at);
}

STICKBOX_BEHAVIOUR(bin);
