/*
 * A landing part is pushed up at once and begins the pressed state, with picture 1, the sound and
 * jump set. update counts timerJump while jump is set, then brings back picture 0 and clears both.
 */
#include "machines/skakaonica.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "director/display.h"

void skakaonica::fields(host::Fields& f) {
  f("jump", jump);
  f("timerJump", timerJump);
}

void skakaonica::onTriggerEnter(host::Collider& other) {
  host::Object* root = other.object().parent();
  if (!root || root->tag() != stickman::kRootTag) return;
  if (auto* body = other.object().get<host::Rigidbody>()) body->addForce({0, kPush});
  showPicture(1);
  // The timer is not reset here, so a second landing 0.06 s after the first does not lengthen the
  // pressed state.
  jump = true;
  if (auto* spring = object().get<host::AudioSource>()) spring->play();
}

void skakaonica::update() {
  if (!jump) return;
  timerJump += world().time().deltaTime;
  if (timerJump <= kPressedTime) return;
  timerJump = 0;
  showPicture(0);
  jump = false;
}

void skakaonica::showPicture(size_t index) {
  display* d = display::find(world());
  auto* picture = object().get<host::SpriteRenderer>();
  // If the display, the renderer or the picture is missing, the old sprite stays.
  if (d && picture && index < d->skakaonica.size()) picture->sprite = d->skakaonica[index];
}

STICKBOX_BEHAVIOUR(skakaonica);
