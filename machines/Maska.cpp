/*
 * When the held helmet meets a bareheaded stickman, this shows his helmet picture, sets his
 * skafander flag, ends the drag and destroys the prop. The drag is ended first, so the display no
 * longer refers to a held object when the prop goes.
 */
#include "machines/Maska.h"

#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "director/display.h"

namespace {
constexpr const char* kHelmetTemplate = "skafander";
}

void Maska::onCollisionEnter(const host::Collision& c) {
  host::Object* other = c.object.get();
  // A helmet that is not being held does nothing when a stickman bumps into it.
  if (!host::World::isCopyOf(object().name(), kHelmetTemplate) || !stickPress::isHeld(object())) return;
  stick* s = other ? stickman::touchedStickman(*other) : nullptr;
  if (!s || s->skafander) return;
  if (host::Object* picture = stickman::helmetPicture(&s->object())) picture->setActive(true);
  s->skafander = true;
  if (display* d = display::find(world())) {
    if (host::Object* held = d->pressedInst.get())
      if (auto* heldGrab = held->get<stickPress>()) heldGrab->press = false;
    d->pressedInst = nullptr;
  }
  world().destroy(&object());
}

STICKBOX_BEHAVIOUR(Maska);
