/*
 * Aims a held syringe on every physics step and injects on contact. `inject` looks for
 * `spricNumber` in the re-skin table first and in the switch after that. Each effect tests the
 * stickman's state before acting, and the sound follows whatever came of it.
 */
#include "weapons/spric.h"

#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "weapons/AimAtTorso.h"
#include "weapons/StickmanHit.h"

namespace {

// The needle is the syringe's local -y axis: a quarter turn on from the aim.
constexpr float kNeedleTurn = 90;

// The three zombie syringes: the number, the skin it gives, and the re-skin that gives it.
struct ZombieSyringe {
  int number;
  int skin;
  void (stick::*reskin)();
};
constexpr ZombieSyringe kZombieSyringes[] = {
    {2, 1, &stick::changeZombie1}, {3, 2, &stick::changeZombie2}, {4, 3, &stick::changeZombie3}};

enum Syringe { kFelling = 1, kTearing = 5, kPoison = 6 };

const ZombieSyringe* zombieSyringe(int number) {
  for (const ZombieSyringe& z : kZombieSyringes)
    if (z.number == number) return &z;
  return nullptr;
}

}  // namespace

void spric::fields(host::Fields& f) {
  f("spricNumber", spricNumber);
  f("spricSound", spricSound);
  f("rot_z", rot_z);
  f("diff", diff);
}

bool spric::held() const { return stickPress::isHeld(object()); }

void spric::fixedUpdate() {
  if (held()) aim();
}

void spric::aim() {
  std::optional<TorsoAim> aim = aimAtNearestTorso(world(), object().position());
  if (!aim) return;
  diff = aim->diff;
  rot_z = aim->angle;
  // At an aim of 0 degrees the syringe is turned to 90, which points its local -y along world +x.
  object().setRotation(rot_z + kNeedleTurn);
}

void spric::onCollisionEnter(const host::Collision& c) {
  if (!c.object || !stickman::isPart(*c.object) || !held()) return;
  if (stick* s = stickman::ownerOf(c.object.get())) inject(*s, contactPoint(c));
  // Stands outside the owner test, so a body part without an owner gives the sound too.
  playInjection();
}

void spric::inject(stick& s, host::Vec2 at) {
  if (const ZombieSyringe* z = zombieSyringe(spricNumber)) {
    // Syringe 2 does nothing to a stickman in skin 1; one in another skin, even another zombie's,
    // is re-skinned.
    if (s.stickSkin == z->skin) return;
    (s.*(z->reskin))();
    s.createKrv(at);
    return;
  }
  switch (spricNumber) {
    case kFelling:
      if (!s.stay) return;
      s.cry();
      s.stayOff();
      s.createKrv(at);
      return;
    case kTearing:
      // Asks for `joint` and not `stay`, so a fallen stickman can still be torn apart.
      if (!s.joint) return;
      s.cry();
      s.createKrv(at);
      s.deleteJoints();
      return;
    case kPoison:
      if (!s.stay || s.deathing) return;
      // This case only raises the flag and draws blood; it takes no health itself and calls for no
      // cry.
      s.deathing = true;
      s.createKrv(at);
      return;
    default:
      return;
  }
}

void spric::playInjection() {
  auto* sound = object().get<host::AudioSource>();
  if (!sound) return;
  sound->clip = spricSound;
  sound->play();
}

STICKBOX_BEHAVIOUR(spric);
