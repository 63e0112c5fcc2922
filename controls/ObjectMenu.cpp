/*
 * Opens, places and closes the row of action buttons for one object. Each frame `update` packs the
 * pointer state into a `MenuGesture::Frame`, closes the row if that frame calls for it, and then
 * lets the gesture decide whether to open it again. While the row is open `target` holds the
 * object, and a button's handler takes it through `takeTarget`, which closes the menu before the
 * action runs.
 */
#include "controls/ObjectMenu.h"

#include <algorithm>

#include "controls/Frozen.h"
#include "controls/ObjectActions.h"
#include "controls/createInstance.h"
#include "director/Texts.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/ui/Canvas.h"
#include "host/ui/Input.h"
#include "host/ui/PointerOver.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"

namespace {
// Reference pixels between the buttons of the row and round them.
constexpr float kGap = 8;

// Looks only at the object's own switch, not its parents', so the buttons can be measured whatever
// the state of the row that holds them.
host::Object* shown(const host::Ref<host::Object>& r) {
  host::Object* o = r.get();
  return o && o->activeSelf() ? o : nullptr;
}
}  // namespace

STICKBOX_BEHAVIOUR(ObjectMenu);
STICKBOX_HANDLER(ObjectMenu, onMenuDelete);
STICKBOX_HANDLER(ObjectMenu, onMenuFreeze);
STICKBOX_HANDLER(ObjectMenu, onMenuDuplicate);
STICKBOX_HANDLER(ObjectMenu, onMenuLimp);

void ObjectMenu::fields(host::Fields& f) {
  f("row", row);
  f("deleteButton", deleteButton);
  f("freezeButton", freezeButton);
  f("duplicateButton", duplicateButton);
  f("limpButton", limpButton);
  f("freezeLabel", freezeLabel);
  f("pinTemplate", pinTemplate);
  f("target", target);
  f("areaMin", areaMin);
  f("areaMax", areaMax);
  f("lift", lift);
}

bool ObjectMenu::isOpen() const { return shown(row) != nullptr; }

MenuGesture::Frame ObjectMenu::frameOf(display* d) {
  const host::Input& in = world().input();
  MenuGesture::Frame f;
  f.down = in.getMouseButtonDown(0);
  f.up = in.getMouseButtonUp(0);
  f.rightDown = in.getMouseButtonDown(1);
  f.rightUp = in.getMouseButtonUp(1);
  f.screen = in.mousePosition();
  f.now = world().time().realTime;
  f.touches = in.touchCount();
  // Without a `display` double taps do not count either, since the rope mode is then unknown.
  f.tapsCount = d && d->ropeMode == 0;
  // While the item list is up nothing in the world can be pressed, nor asked for its menu.
  bool listShown = d && d->invList && d->invList->activeInHierarchy();
  host::Collider* c = world().pointerOver().current();
  // `under` is the part that was hit and `whole` the thing it belongs to, so the gesture can tell
  // two parts of one stickman from two separate things.
  f.under = listShown || !c ? nullptr : objectActions::grabbableAt(&c->object());
  f.whole = f.under ? objectActions::wholeOf(*f.under) : nullptr;
  return f;
}

void ObjectMenu::update() {
  display* d = display::find(world());
  MenuGesture::Frame f = frameOf(d);
  bool listShown = d && d->invList && d->invList->activeInHierarchy();
  // A press on the row must not close it here, or `target` would be cleared before the button's
  // handler could take it. A target that has vanished and an opened item list close the row
  // without any press.
  if (isOpen() && (!target || listShown || ((f.down || f.rightDown) && !onRow(f.screen)))) close();
  // Feeding comes after closing, so a right click on another object can shut the old row and open
  // the new one within a frame.
  if (host::Object* asked = gesture_.feed(f)) open(*asked, f.screen);
}

bool ObjectMenu::onRow(host::Vec2 screen) const {
  // The control hit may be a label deep inside a button, so the walk goes up through its parents
  // until it meets the row.
  for (host::Object* o = world().ui().controlAt(screen); o; o = o->parent())
    if (o == row.get()) return true;
  return false;
}

void ObjectMenu::open(host::Object& grabbable, host::Vec2 screen) {
  host::Object* r = row.get();
  if (!r) return;
  target = host::Ref<host::Object>(&grabbable);
  host::Object* whole = objectActions::wholeOf(grabbable);
  // Which buttons show must be settled before `layOut`, which gives hidden ones no space.
  if (host::Object* b = limpButton.get()) b->setActive(objectActions::canGoLimp(grabbable));
  if (host::Object* b = duplicateButton.get())
    b->setActive(createInstance::slotFor(world(), whole->madeFrom()) != nullptr);
  if (host::Text* t = freezeLabel.get())
    t->text = texts::say(Frozen::isFrozen(*whole) ? "Release" : "Freeze");
  r->setActive(true);
  layOut(screen);
}

// The shown buttons side by side; the row sits above the pointer, or below it near the top
// edge, and never past the screen's sides.
void ObjectMenu::layOut(host::Vec2 screen) {
  host::Object* r = row.get();
  auto* rect = r->get<host::UiRect>();
  auto* canvas = object().getInParents<host::Canvas>();
  if (!rect || !canvas) return;
  // `x` is the left edge of the next button. Two buttons 80 wide land at 8 and 96 and leave x =
  // 184, which already includes the closing gap and so is the row's width.
  float x = kGap, height = 0;
  for (auto* b : {&deleteButton, &freezeButton, &duplicateButton, &limpButton})
    if (host::Object* o = shown(*b))
      if (auto* br = o->get<host::UiRect>()) {
        br->anchorMin = br->anchorMax = {0, 0.5f};
        br->pivot = {0, 0.5f};
        br->anchoredPosition = {x, 0};
        x += br->size.x + kGap;
        height = std::max(height, br->size.y + 2 * kGap);
      }
  rect->size = {x, height};
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0.5f, 0.5f};
  // Pointer and screen size come in screen pixels; dividing by the canvas scale puts them in the
  // units of the button sizes and `lift`.
  float k = canvas->scaleFactor(world());
  host::Vec2 view{world().screenWidth / k, world().screenHeight / k};
  host::Vec2 at{screen.x / k, screen.y / k};  // y down from the top edge
  float above = at.y - lift - height / 2;
  // With the pointer at y = 100, lift 60 and a row 56 high, the centre above would be 12 and its
  // top edge -16, so the row goes below, centred at 188.
  float y = above - height / 2 >= 0 ? above : at.y + lift + height / 2;
  // The inner max keeps the upper bound from falling under the lower one when the row is wider
  // than the view, as `std::clamp` requires. The height is treated alike, then negated because the
  // anchor is the top edge and positions grow upwards.
  float cx = std::clamp(at.x, x / 2, std::max(x / 2, view.x - x / 2));
  rect->anchoredPosition = {cx,
                            -std::clamp(y, height / 2, std::max(height / 2, view.y - height / 2))};
}

void ObjectMenu::close() {
  if (host::Object* r = row.get()) r->setActive(false);
  target = nullptr;
}

host::Object* ObjectMenu::takeTarget() {
  // The pointer is read first because `close` clears `target`. An object already marked destroyed
  // counts as gone, so the handlers do nothing for it.
  host::Object* t = target.get();
  close();
  return t && !t->isDestroyed() ? t : nullptr;
}

void ObjectMenu::onMenuDelete() {
  if (host::Object* t = takeTarget()) objectActions::throwAway(*t);
}

void ObjectMenu::onMenuFreeze() {
  if (host::Object* t = takeTarget()) objectActions::toggleFreeze(*t, pinTemplate.get());
}

void ObjectMenu::onMenuDuplicate() {
  if (host::Object* t = takeTarget()) objectActions::duplicate(*t, areaMin, areaMax);
}

void ObjectMenu::onMenuLimp() {
  if (host::Object* t = takeTarget()) objectActions::goLimp(*t);
}
