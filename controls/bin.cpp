#include "controls/bin.h"

#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/ui/UiRect.h"
#include "host/core/World.h"
#include "director/display.h"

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
  world().recordForUndo();
  world().destroy(d->pressedInst.get());
  if (host::Object* anchor = d->mouseHinge.get())
    if (auto* hinge = anchor->get<host::HingeJoint>()) hinge->setConnectedBody(nullptr);
  d->pressedInst = nullptr;
  d->otherButtonsOff();
}

STICKBOX_BEHAVIOUR(bin);
