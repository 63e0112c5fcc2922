/*
 * Shows the action button that belongs to a pressed item and carries out that button's click.
 * selection is installed in display as a function pointer during static initialization; it stores
 * the pressed object in one of display's references and shows the matching button. The click
 * handlers later read the same reference back, so display carries the state between press and
 * click, and a click whose reference is empty does nothing. Bombs, the car and the mortar are used
 * once: their reference is cleared and their button hidden. The gun, tank, magnet and lamp keep
 * theirs.
 */
#include "controls/buttonGlobalGO.h"

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "machines/Lamp.h"
#include "machines/auto_.h"
#include "machines/magnet.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "weapons/Blast.h"
#include "weapons/EffectLife.h"
#include "weapons/metak1.h"
#include "weapons/minobacac.h"

namespace {

using Target = host::Ref<host::Object> display::*;

constexpr float kSmallBombRadius = 7, kBigBombRadius = 11;
constexpr float kBigBombEffectScale = 4;
constexpr float kGunShotForce = 1500, kGunRecoil = 300, kGunFlashScale = 0.8f;
constexpr float kGunFlashLife = 2;
constexpr float kTankShotForce = 2000, kTankBlastScale = 4;
// Offset from the tank's position while it is unturned; onClickTank turns the result with the
// tank.
constexpr host::Vec2 kTankMuzzle{2.7f, 0.85f};
constexpr float kTankGunHeight = 0.83f;  // the shot leaves from this far above the tank, unturned

bool magnetIsOn(const host::Object& o) {
  auto* m = o.get<magnet>();
  return m && m->magnetOn;
}
bool lampIsOn(const host::Object& o) {
  auto* l = o.get<Lamp>();
  return l && l->lampOn;
}

// One row per item with a button, tried in this order: the first whose copy name matches wins.
struct Selectable {
  const char* templateName;
  // Pointers to members of display: the reference that selection fills for the click handler, and
  // the button it shows.
  Target target;
  Target button;
  bool (*switchedOn)(const host::Object&);  // a switch shows its state on the button; or null
};

// Guns have no row here, since they are recognized by the stickman holding them and not by a copy
// name.
const Selectable kSelectables[] = {
    {action_items::kTank, &display::globaltenkFire, &display::tenkButton, nullptr},
    {action_items::kSmallBomb, &display::globalDetonate, &display::detonateButton, nullptr},
    {action_items::kBigBomb, &display::globalDetonate2, &display::detonate2Button, nullptr},
    {action_items::kMortar, &display::globalminobacacFire, &display::minobacacButton, nullptr},
    {action_items::kMagnet, &display::globalmagnetGo, &display::magnetButton, magnetIsOn},
    {action_items::kLamp, &display::globalLampGo, &display::lampButton, lampIsOn},
    {action_items::kCar, &display::globalautoGo, &display::autoButton, nullptr},
};

void show(host::Object* button) {
  if (button) button->setActive(true);
}
void hide(host::Object* button) {
  if (button) button->setActive(false);
}

// The picture list holds off at 0 and on at 1, and serves magnet and lamp alike. With fewer than
// two pictures the button keeps the one it has.
void showSwitch(const display& d, host::Object* button, bool on) {
  auto* image = button ? button->get<host::Image>() : nullptr;
  if (image && d.magnetOn.size() >= 2) image->sprite = d.magnetOn[on ? 1 : 0];
}

// The firearm in the hand of the standing stickman that `part` belongs to, or null.
host::Object* firearmInHand(const host::Object& part) {
  // Only the direct parent is looked at, so the pressed part must hang right under the stickman's
  // root.
  host::Object* root = part.parent();
  if (!root || root->tag() != stickman::kRootTag) return nullptr;
  stick* s = root->get<stick>();
  if (!s || !s->puskaActive || !s->stay) return nullptr;
  host::Object* hand = stickman::part(root, stickman::kWeaponHolder);
  if (!hand) return nullptr;
  // The first active child of the weapon holder counts as the weapon in hand.
  for (const auto& piece : hand->children())
    if (piece && piece->activeSelf()) return piece.get();
  return nullptr;
}

// Pushes away from the given point. The direction is normalized, so the distance to that point
// does not change the strength.
void pushAlong(host::Object& o, host::Vec2 from, float force) {
  if (auto* body = o.get<host::Rigidbody>())
    body->addForce((o.position().xy() - from).normalized() * force);
}

}  // namespace

void buttonGlobalGO::fields(host::Fields& f) {
  f("aSource", aSource);
  f("audioClip", audioClip);
  f("explosion", explosion);
  f("blood", blood);
  f("metak", metak);
}

// Runs on a press. It shows the button that fits but hides none, so a button from an earlier press
// stays until its own handler puts it away.
void buttonGlobalGO::selection(display& d, host::Object& pressed) {
  for (const Selectable& row : kSelectables) {
    if (!host::World::isCopyOf(pressed.name(), row.templateName)) continue;
    d.*row.target = host::Ref<host::Object>(&pressed);
    host::Object* button = (d.*row.button).get();
    show(button);
    if (row.switchedOn) showSwitch(d, button, row.switchedOn(pressed));
    return;
  }
  // Reached only when no row of the table matched the name.
  if (host::Object* gun = firearmInHand(pressed)) {
    d.globalGunGo = host::Ref<host::Object>(gun);
    show(d.gunButton.get());
  }
}

void buttonGlobalGO::playOwnClip() {
  if (host::AudioSource* sound = aSource.get()) {
    sound->clip = audioClip;
    sound->play();
  }
}

host::Object* buttonGlobalGO::effectAt(host::Vec2 at, float scale) {
  return EffectLife::spawn(world(), explosion.get(), at, scale);
}

// Shared by both bombs. The centre is read and the blast and effect are made before the bomb is
// destroyed; clearing the reference then makes a second click return early.
void buttonGlobalGO::detonate(Target target, Target button, float radius, float effectScale) {
  display* d = display::find(world());
  host::Object* bomb = d ? (d->*target).get() : nullptr;
  if (!bomb) return;
  host::Vec2 centre = bomb->position().xy();
  Blast blast;
  blast.centre = centre;
  blast.radius = radius;
  blast.bloodTemplate = blood.get();
  blastAt(world(), blast);
  playOwnClip();
  effectAt(centre, effectScale);
  world().destroy(bomb);
  d->*target = nullptr;
  hide((d->*button).get());
}

void buttonGlobalGO::onClickDetonate1() {
  detonate(&display::globalDetonate, &display::detonateButton, kSmallBombRadius, 0);
}

void buttonGlobalGO::onClickDetonate2() {
  detonate(&display::globalDetonate2, &display::detonate2Button, kBigBombRadius,
           kBigBombEffectScale);
}

void buttonGlobalGO::OnClickGun() {
  display* d = display::find(world());
  host::Object* gun = d ? d->globalGunGo.get() : nullptr;
  host::Object* hand = gun ? gun->parent() : nullptr;
  // Goes up from the gun to the hand to the stickman. The stance is checked again because he may
  // have fallen since the press that showed the button.
  stick* holder = hand && hand->parent() ? hand->parent()->get<stick>() : nullptr;
  if (!holder || !holder->stay) return;
  // This spot is right for an unturned hand. RotateAround then swings the bullet about the hand by
  // the hand's rotation plus a fixed tilt.
  host::Vec2 at = gun->position().xy() + stickman::kHandShot;
  host::Object* bullet = world().instantiate(metak.get(), {at.x, at.y, 0}, 0);
  if (!bullet) return;
  host::Vec2 handAt = hand->position().xy();
  auto* flight = bullet->get<metak1>();
  if (flight) flight->RotateAround(handAt, hand->rotation() + stickman::kHandShotTilt);
  bullet->setActive(true);
  // The bullet is turned into place and activated before the push, because the push direction is
  // taken from its final position.
  pushAlong(*bullet, handAt, kGunShotForce);
  if (flight) flight->father = gun;
  // Read after the turn, so that recoil and flash start from where the bullet really is.
  host::Vec2 shotAt = bullet->position().xy();
  // The recoil points from the shot back to the hand, with 300 against the bullet's 1500, a fifth
  // of the force.
  if (auto* arm = hand->get<host::Rigidbody>())
    arm->addForce((handAt - shotAt).normalized() * kGunRecoil);
  if (host::Object* flash = effectAt(shotAt, kGunFlashScale)) world().destroy(flash, kGunFlashLife);
  if (auto* sound = object().get<host::AudioSource>()) sound->play();
}

void buttonGlobalGO::onClickMagnet() {
  display* d = display::find(world());
  host::Object* target = d ? d->globalmagnetGo.get() : nullptr;
  auto* m = target ? target->get<magnet>() : nullptr;
  if (!m) return;
  // Flips the flag on the magnet itself; the button's picture is then redrawn from it, as
  // selection does on the next press.
  m->magnetOn = !m->magnetOn;
  showSwitch(*d, d->magnetButton.get(), m->magnetOn);
}

void buttonGlobalGO::onClickLamp() {
  display* d = display::find(world());
  host::Object* target = d ? d->globalLampGo.get() : nullptr;
  auto* lamp = target ? target->get<Lamp>() : nullptr;
  if (!lamp) return;
  // One flag drives the button, the lamp's own picture and its light child, so all three change
  // together. Each is skipped when it is missing, and the flag still flips.
  lamp->lampOn = !lamp->lampOn;
  bool on = lamp->lampOn;
  showSwitch(*d, d->lampButton.get(), on);
  auto* picture = target->get<host::SpriteRenderer>();
  if (picture && d->lampa.size() >= 2) picture->sprite = d->lampa[on ? 1 : 0];
  if (host::Object* light = target->child(Lamp::kLight)) light->setActive(on);
  if (auto* click = target->get<host::AudioSource>()) click->play();
}

void buttonGlobalGO::onClickAuto() {
  display* d = display::find(world());
  host::Object* target = d ? d->globalautoGo.get() : nullptr;
  auto* car = target ? target->get<auto_>() : nullptr;
  // The start is one way: nothing here sets go back to false, and a car already going is left
  // alone.
  if (!car || car->go) return;
  car->go = true;
  d->globalautoGo = nullptr;
  hide(d->autoButton.get());
}

void buttonGlobalGO::onClickTank() {
  display* d = display::find(world());
  host::Object* tank = d ? d->globaltenkFire.get() : nullptr;
  if (!tank) return;
  host::Vec3 t = tank->position();
  host::Object* bullet =
      world().instantiate(metak.get(), {t.x + kTankMuzzle.x, t.y + kTankMuzzle.y, t.z}, 0);
  if (!bullet) return;
  auto* flight = bullet->get<metak1>();
  if (flight) flight->RotateAround(t.xy(), tank->rotation());
  bullet->setActive(true);
  // The push starts from a point above the tank's position. For the tank at (10, 2) that is (10,
  // 2.83), so the direction (2.7, 0.02) is almost level.
  pushAlong(*bullet, {t.x, t.y + kTankGunHeight}, kTankShotForce);
  if (flight) flight->father = tank;
  playOwnClip();
  effectAt(bullet->position().xy(), kTankBlastScale);
  // The tank's own button stays, so that it fires again; the big bomb's is put away.
  d->globalDetonate2 = nullptr;
  hide(d->detonate2Button.get());
}

// Only sets the mortar going; the shot itself is not made here. The cleared reference and hidden
// button allow one click for each press on the mortar.
void buttonGlobalGO::onClickMinobacac() {
  display* d = display::find(world());
  host::Object* target = d ? d->globalminobacacFire.get() : nullptr;
  auto* mortar = target ? target->get<minobacac>() : nullptr;
  if (!mortar) return;
  mortar->go = true;
  d->globalminobacacFire = nullptr;
  hide(d->minobacacButton.get());
}

// A press on an item shows its button through the world controller, which the press knows.
[[maybe_unused]] static const bool selectionInstalled =
    (display::selectActionButton = &buttonGlobalGO::selection, true);

STICKBOX_BEHAVIOUR(buttonGlobalGO);
STICKBOX_HANDLER(buttonGlobalGO, onClickDetonate1);
STICKBOX_HANDLER(buttonGlobalGO, onClickDetonate2);
STICKBOX_HANDLER(buttonGlobalGO, OnClickGun);
STICKBOX_HANDLER(buttonGlobalGO, onClickMagnet);
STICKBOX_HANDLER(buttonGlobalGO, onClickLamp);
STICKBOX_HANDLER(buttonGlobalGO, onClickAuto);
STICKBOX_HANDLER(buttonGlobalGO, onClickTank);
STICKBOX_HANDLER(buttonGlobalGO, onClickMinobacac);
