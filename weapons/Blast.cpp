/*
 * Gathers the colliders within the blast circle and passes over them once, priming barrels,
 * killing standing victims and pushing bodies. A kill fells the stickman at once, so its other
 * parts found later in the same pass fail the standing test, and it dies and bleeds only once.
 * Slow motion is started here, but the display it notifies has to end it.
 */
#include "weapons/Blast.h"

#include "director/GameSettings.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "director/display.h"

namespace {

constexpr float kSlowTimeScale = 0.25f;
constexpr float kNormalStep = 0.02f;

// The stickman whose part `o` is, when it stands and is of a kind the blast kills.
stick* victimOf(const host::Object& o, const Blast& blast) {
  const host::Object* root = o.parent();
  if (!root || !blast.victims.contains(*root)) return nullptr;
  stick* s = root->get<stick>();
  return s && s->stay ? s : nullptr;
}

void kill(host::World& world, stick& s, host::Vec2 at, const Blast& blast) {
  s.health = 0;
  s.stayOff();
  if (!blast.bloodTemplate) {
    s.createKrv(at);
    return;
  }
  if (host::Object* splash = world.instantiate(blast.bloodTemplate, {at.x, at.y, 0}, 0))
    splash->setActive(true);
}

}  // namespace

void startSlowMotion(host::World& world) {
  host::Time& time = world.time();
  time.timeScale = kSlowTimeScale;
  // The step shrinks with the time scale, 0.25 * 0.02 = 0.005, so physics still steps every 0.02 s
  // of real time.
  time.fixedDeltaTime = time.timeScale * kNormalStep;
  if (display* d = display::find(world)) d->slowMotionGo = true;
}

void blastAt(host::World& world, const Blast& blast) {
  // Box2D's own query: only what lies near the centre is looked at.
  std::vector<host::Collider*> hits = world.physics().overlapCircle(blast.centre, blast.radius);
  if (blast.slowMotion) startSlowMotion(world);
  GameSettings::vibrateForBlast(world);
  for (host::Collider* c : hits) {
    host::Object& o = c->object();
    if (o.isDestroyed() || stickman::isBloodSplash(o)) continue;
    if (&o != blast.spared)
      if (auto* primed = o.get<PrimedByBlast>()) primed->prime();
    // An object without a body has been primed by now, but is neither killed nor pushed.
    auto* body = o.get<host::Rigidbody>();
    if (!body) continue;
    if (stick* s = victimOf(o, blast)) kill(world, *s, o.position().xy(), blast);
    body->addForce((body->position() - blast.centre).normalized() * Blast::kPush);
  }
}

void leaveAfterBang(host::Object& spent, float soundLength) {
  if (auto* picture = spent.get<host::SpriteRenderer>()) picture->enabled = false;
  for (host::Collider* c : spent.getAll<host::Collider>()) c->setEnabled(false);
  // The delay keeps the object, and the sound playing on it, until the bang is over.
  spent.world().destroy(&spent, soundLength);
}
