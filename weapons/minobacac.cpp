/*
 * Runs the salvo from one timer that counts only while `go` is set. Each frame `update` takes one
 * step at most: first shot, second shot or return to idle. A shot changes the picture and launches
 * a copy of the shell template with a push and the mortar's own sound.
 */
#include "weapons/minobacac.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "director/display.h"

namespace {
// In world axes: the mortar's own turn is never used.
constexpr host::Vec2 kRightTube{0.5f, 1}, kLeftTube{-0.5f, 1};
constexpr host::Vec2 kRightShot{200, 700}, kLeftShot{-200, 700};
}  // namespace

void minobacac::fields(host::Fields& f) {
  f("timer", timer);
  f("go", go);
  f("isp1", isp1);
  f("isp2", isp2);
  f("raketa", raketa);
}

// At most one shell leaves in a frame.
void minobacac::update() {
  if (!go) return;
  timer += world().time().deltaTime;
  // The flags keep the order even after a long frame: at 0.6 s with nothing fired, the first shell
  // leaves now and the second in the next frame.
  if (timer > kFirstShot && !isp1) {
    showPicture(1);
    ispali1();
    isp1 = true;
  } else if (!isp2 && timer > kSecondShot) {
    showPicture(2);
    ispali2();
    isp2 = true;
  } else if (timer > kSalvoEnd) {
    showPicture(0);
    // Flags left set would make the next salvo pass without a shot.
    isp1 = isp2 = go = false;
    timer = 0;
  }
}

void minobacac::showPicture(size_t index) {
  display* d = display::find(world());
  auto* picture = object().get<host::SpriteRenderer>();
  if (d && picture && index < d->spritesMinobacacRaketa.size())
    picture->sprite = d->spritesMinobacacRaketa[index];
}

void minobacac::ispali1() { launch(kRightTube, kRightShot); }
void minobacac::ispali2() { launch(kLeftTube, kLeftShot); }

void minobacac::launch(host::Vec2 offset, host::Vec2 force) {
  host::Vec2 at = object().position().xy() + offset;
  host::Object* shell = world().instantiate(raketa.get(), {at.x, at.y, 0}, 0);
  // Without a shell there is no sound, yet the salvo runs on as if it had fired.
  if (!shell) return;
  shell->setActive(true);
  if (auto* body = shell->get<host::Rigidbody>()) body->addForce(force);
  if (auto* tube = object().get<host::AudioSource>()) tube->play();
}

STICKBOX_BEHAVIOUR(minobacac);
