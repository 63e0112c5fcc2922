#include "controls/bin.h"

#include "controls/ObjectActions.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/ui/UiRect.h"

namespace {
constexpr float kSwell = 0.15f;
}

void bin::grow(float by) {
  if (auto* rect = object().get<host::UiRect>()) rect->scale += {by, by};
}

void bin::onPointerEnter() { grow(kSwell); }

void bin::onPointerExit() { grow(-kSwell); }

// Only the finger's own checker counts: what merely falls or is thrown onto the bin stays.
void bin::onTriggerEnter(host::Collider& other) {
  display* d = display::find(world());
  if (!d || !d->pressedInst || other.object().name() != "HingeCheckerCollider") return;
  objectActions::throwAway(*d->pressedInst.get());
}

STICKBOX_BEHAVIOUR(bin);
