/*
 * Drives a stickman through flags that other code sets and update reads on later frames. Damage
 * goes through minusHealth, which narrows the bar and calls stayOff once health is gone;
 * deleteJoints and BrokeJoint also pass through stayOff, then set timer, which counts down to
 * destroying the root. Parts are reached by their position in childrens, so start must fill that
 * list, in the order activeColliders gives, before the methods that look parts up can have an
 * effect.
 */
#include "stickmen/stick.h"

#include <algorithm>
#include <cmath>

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "director/display.h"

namespace {
constexpr float kHealthBarLift = 0.45f;

// Gives null both for an index past the end and for an entry whose collider is gone, so callers
// can walk fixed entry numbers on a stickman that has lost parts.
host::Object* entryObject(const std::vector<host::Ref<host::Collider>>& list, size_t i) {
  host::Collider* c = i < list.size() ? list[i].get() : nullptr;
  return c ? &c->object() : nullptr;
}

// An inactive child is skipped with everything beneath it, even children that are active
// themselves. The order matters because positions in the result serve as entry numbers, and an
// object with two colliders takes two of them.
void gatherActive(const host::Object& o, std::vector<host::Ref<host::Collider>>& out) {
  for (host::Collider* c : o.getAll<host::Collider>()) out.emplace_back(c);
  for (const auto& ch : o.children())
    if (host::Object* child = ch.get(); child && child->activeSelf()) gatherActive(*child, out);
}
}  // namespace

std::vector<host::Ref<host::Collider>> stick::activeColliders(const host::Object& root) {
  std::vector<host::Ref<host::Collider>> out;
  gatherActive(root, out);
  return out;
}

void stick::fields(host::Fields& f) {
  f("childrens", childrens);
  f("myCopy", myCopy);
  f("healthBar", healthBar);
  f("health", health);
  f("joint", joint);
  f("stay", stay);
  f("stickSkin", stickSkin);
  f("deathing", deathing);
  f("deathingTimer", deathingTimer);
  f("deathingCount", deathingCount);
  f("stickIndex", stickIndex);
  f("skafander", skafander);
  f("puskaActive", puskaActive);
  f("timer", timer);
  f("timerCount", timerCount);
}

void stick::awake() {
  display* d = display::find(world());
  // With three templates, indexes 0 to 2 pick one, while -1 or 3 leaves myCopy as it was.
  if (d && stickIndex >= 0 && static_cast<size_t>(stickIndex) < d->sticksOrg.size())
    myCopy = d->sticksOrg[stickIndex];
}

void stick::start() {
  // Must come first: ignoreOwnCollisions reads this list.
  childrens = activeColliders(object());
  ignoreOwnCollisions();
  keepHealthBarOverHead();
}

// The parts and the firearm pieces in the hand never meet each other.
void stick::ignoreOwnCollisions() {
  std::vector<host::Collider*> own;
  for (auto& part : childrens)
    if (part) own.push_back(part.get());
  // childrens holds only what was active at the start, so firearm pieces are added here whatever
  // their active flag, and one switched on later is already covered.
  if (host::Object* holder = entryObject(childrens, stickman::kWeaponHolderEntry))
    for (const auto& piece : holder->children())
      if (host::Collider* c = piece ? piece->get<host::Collider>() : nullptr) own.push_back(c);
  world().physics().ignoreCollisionsAmong(own);
}

void stick::update() {
  removalCountdown();
  slowDeath();
}

// The root stays where the stickman was made while its parts move, so the bar follows the head.
void stick::keepHealthBarOverHead() {
  host::Object* bar = healthBar.get();
  host::Object* head = stickman::part(&object(), stickman::kHead);
  if (bar && head) bar->follow(head, {0, kHealthBarLift});
}

void stick::removalCountdown() {
  if (!timer) return;
  // The count is not reset, so breaking a second joint does not put off the removal.
  timerCount += world().time().deltaTime;
  if (timerCount > 2) world().destroy(&object());
}

// Takes 2 health per tick for four ticks: 10 goes to 8, 6, 4 and 2, and the stickman survives,
// while one starting at 8 falls on the fourth. Falling clears stay, which stops further ticks
// here.
void stick::slowDeath() {
  if (!deathing || !stay) return;
  deathingTimer += world().time().deltaTime;
  if (deathingTimer <= 1) return;
  // The excess over 1 s is dropped. With 0.25 s frames the timer is exactly 1 after four, which is
  // not yet enough, so a tick comes every 1.25 s.
  deathingTimer = 0;
  ++deathingCount;
  minusHealth(2);
  cry();
  if (health <= 0) stayOff();
  if (deathingCount >= 4) {
    deathingTimer = 0;
    deathingCount = 0;
    deathing = false;
  }
}

void stick::cry() {
  if (display* d = display::find(world()))
    stickman::playCry(world(), object().get<host::AudioSource>(), d->stickDead);
}

// A hit of 2 narrows the bar by 2 / 5.7, about 0.35 of scale. A standing stickman with 3 health
// hit for 5 is at -2 only until stayOff sets health to 0.
void stick::minusHealth(int minus) {
  health -= minus;
  if (host::Object* bar = healthBar.get())
    bar->setLocalScale(
        {bar->localScale().x - minus / 5.7f, bar->localScale().y, bar->localScale().z});
  if (health <= 0) stayOff();
}

void stick::stayOff() {
  // Several paths can end here in one frame, so a second call must change nothing.
  if (!stay) return;
  health = 0;
  stay = false;
  if (host::Object* bar = healthBar.get()) bar->setActive(false);
  // The hinges stay attached and only lose their drive, so the body goes limp in one piece.
  for (size_t i : stickman::kPoseEntries)
    if (host::Object* part = entryObject(childrens, i))
      if (auto* hinge = part->get<host::HingeJoint>()) hinge->setUseMotor(false);
  for (size_t i : stickman::kFrozenEntries)
    if (host::Object* part = entryObject(childrens, i))
      if (auto* body = part->get<host::Rigidbody>()) body->setFreezeRotation(false);
}

void stick::deleteJoints() {
  // Comes before the hinges are destroyed, because it looks them up to switch their motors off.
  stayOff();
  for (auto& entry : childrens)
    if (host::Collider* c = entry.get())
      if (auto* hinge = c->object().get<host::HingeJoint>()) world().destroyComponent(hinge);
  joint = false;
  timer = true;
}

void stick::BrokeJoint() {
  cry();
  // Without a spurt object there is no splash, but the stickman still falls and is removed.
  if (host::Object* spurt = stickman::part(&object(), stickman::kBloodSpurt))
    createKrv(spurt->position().xy());
  stayOff();
  joint = false;
  timer = true;
}

void stick::createKrv(host::Vec2 pos) {
  display* d = display::find(world());
  if (!d) return;
  if (host::Object* splash = world().instantiate(d->krvObject.get(), {pos.x, pos.y, 0}, 0))
    splash->setActive(true);
}

void stick::reskin(const host::Object* zombieTemplate, int skin) {
  // Without its zombie template the re-skin does nothing at all, so the skin never claims a
  // look the stickman does not have.
  const stick* zombie = zombieTemplate ? zombieTemplate->get<stick>() : nullptr;
  if (!zombie) return;
  // Pictures are paired by index, so the template's childrens must be filled in the same order. An
  // entry lacking a renderer on either side keeps its picture.
  for (size_t i = 0; i < childrens.size(); ++i) {
    host::Object* own = entryObject(childrens, i);
    host::Object* theirs = entryObject(zombie->childrens, i);
    auto* ownPicture = own ? own->get<host::SpriteRenderer>() : nullptr;
    auto* theirPicture = theirs ? theirs->get<host::SpriteRenderer>() : nullptr;
    if (ownPicture && theirPicture) ownPicture->sprite = theirPicture->sprite;
  }
  stickSkin = skin;
}

// Kinds 1 and 2 take each other's numbered template; kind 3 its own.
void stick::changeZombie1() {
  display* d = display::find(world());
  // With no display the template is null, and reskin returns before the skin number changes.
  reskin(d ? d->zombie2Real.get() : nullptr, 1);
}

void stick::changeZombie2() {
  display* d = display::find(world());
  reskin(d ? d->zombie1Real.get() : nullptr, 2);
}

void stick::changeZombie3() {
  display* d = display::find(world());
  reskin(d ? d->zombie3Real.get() : nullptr, 3);
}

STICKBOX_BEHAVIOUR(stick);
