/*
 * A collision is sorted by the body that was hit: a stickman part, a listed item, or something
 * else, which is ignored. Both accepted cases use fling for the random sideways push and playHit
 * for the sound. A part's stickman also cries through his own sound source.
 */
#include "machines/vrteska.h"

#include <string_view>

#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "stickmen/stick.h"
#include "director/display.h"

namespace {
// Hand weapons and bombs: what the arms knock away without a cry.
constexpr std::string_view kFlungItems[] = {"gun", "spric", "noz", "soker", "busilica", "bomb"};

bool isFlungItem(const std::string& tag) {
  // The whole tag must match, so "bomb" is found but a longer tag that starts with it is not.
  for (std::string_view t : kFlungItems)
    if (tag == t) return true;
  return false;
}
}  // namespace

void vrteska::fields(host::Fields& f) {
  f("aSource", aSource);
  f("clip", clip);
}

void vrteska::onCollisionEnter(const host::Collision& c) {
  // A collision without a rigidbody has nothing to push and ends here.
  host::Object* touched = c.rigidbody ? &c.rigidbody->object() : nullptr;
  if (!touched) return;
  if (stickman::isPart(*touched)) {
    fling(*touched, kStickmanFling);
    if (stick* s = stickman::ownerOf(touched)) {
      // Felling is done only while he stands, but the cry comes with each hit, even on one already
      // down.
      if (s->stay) s->stayOff();
      if (display* d = display::find(world()))
        stickman::playCry(world(), s->object().get<host::AudioSource>(), d->stickDead);
    }
    playHit();
  } else if (isFlungItem(touched->tag())) {
    playHit();
    fling(*touched, kItemFling);
  }
}

void vrteska::fling(host::Object& touched, float force) {
  float side = static_cast<float>(world().random().side());
  if (auto* body = touched.get<host::Rigidbody>()) body->addForce({side * force, 0});
}

void vrteska::playHit() {
  if (host::AudioSource* sound = aSource.get()) {
    // Set before each play, so the hit sound is heard whatever clip the source held.
    sound->clip = clip;
    sound->play();
  }
}

STICKBOX_BEHAVIOUR(vrteska);
