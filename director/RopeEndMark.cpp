/*
 * Each frame this shows or hides the ring by the rope mode and the chosen first end, and centres
 * it there.
 */
#include "director/RopeEndMark.h"

#include <cmath>

#include "director/display.h"
#include "host/core/World.h"
#include "host/render/SpriteRenderer.h"

STICKBOX_BEHAVIOUR(RopeEndMark);

void RopeEndMark::fields(host::Fields& f) {
  f("pulseRate", pulseRate);
  f("pulse", pulse);
}

void RopeEndMark::update() {
  display* d = display::find(world());
  auto* ring = object().get<host::SpriteRenderer>();
  if (!d || !ring) return;
  host::Object* first = d->ropeMode == 1 ? d->preesedInstRope1.get() : nullptr;
  ring->enabled = first != nullptr;
  if (!first) return;
  clock_ += world().time().unscaledDeltaTime;
  // Sine of whole turns: with the defaults the scale swings between 0.88 and 1.12 twice a second.
  float k = 1 + pulse * std::sin(clock_ * pulseRate * 6.2831853f);
  host::Vec2 at = first->position().xy();
  object().setPosition({at.x, at.y, 0});
  object().setLocalScale({k, k, 1});
}
