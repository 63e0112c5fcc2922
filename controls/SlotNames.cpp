/*
 * Shows an item's name beside its inventory slot while a mouse hovers over it or a press is held
 * on it. Each frame `update` finds the slot under the pointer, keeps count of how long the press
 * has rested there, and passes `show` either that slot or null to hide the label.
 */
#include "controls/SlotNames.h"

#include <algorithm>

#include "controls/createInstance.h"
#include "host/core/Application.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(SlotNames);

namespace {
constexpr float kGap = 6, kPad = 14, kCharWidth = 0.56f;  // of the font size

bool onPhone(host::World& w) {
  host::Platform p = w.app().platform;
  return p == host::Platform::android || p == host::Platform::ios;
}
}  // namespace

void SlotNames::fields(host::Fields& f) {
  f("label", label);
  f("holdSeconds", holdSeconds);
}

createInstance* SlotNames::slotUnderPointer() const {
  for (host::Object* o = world().ui().controlAt(world().input().mousePosition()); o;
       o = o->parent())
    if (auto* slot = o->get<createInstance>()) return slot;
  return nullptr;
}

void SlotNames::update() {
  const host::Input& in = world().input();
  createInstance* slot = slotUnderPointer();
  bool pressing = in.getMouseButton(0);
  // Time adds up only while the press stays on one slot; sliding to another starts again from
  // zero, and releasing clears it.
  if (pressing && slot && held_.get() == &slot->object()) {
    heldFor_ += world().time().unscaledDeltaTime;
  } else {
    held_ = host::Ref<host::Object>(pressing && slot ? &slot->object() : nullptr);
    heldFor_ = 0;
  }
  // With holdSeconds at 0.5 and frames of 0.02, a count going from 0.49 to 0.51 passes the test
  // below, since 0.51 - 0.02 is under 0.5. The next frame gives 0.53 - 0.02 and fails, so the
  // press is cancelled once per hold.
  bool longPress = held_ && heldFor_ >= holdSeconds;
  // Only the press that named the slot is let go of: a drag out of it stays the player's.
  if (longPress && heldFor_ - world().time().unscaledDeltaTime < holdSeconds)
    world().ui().cancelPress();
  // A touch leaves the pointer position behind without hovering, so hover counts only with a mouse
  // present and no finger down.
  bool hover = !pressing && in.mousePresent && in.touchCount() == 0 && !onPhone(world());
  show(slot && (hover || longPress) ? slot : nullptr);
}

void SlotNames::show(createInstance* slot) {
  host::Object* box = label.get();
  if (!box) return;
  auto placed = slot ? world().ui().controlRect(&slot->object()) : std::nullopt;
  if (!placed || slot->itemName.empty()) {
    if (box->activeSelf()) box->setActive(false);
    return;
  }
  host::Object* canvasObject = box->parent();
  auto* canvas = canvasObject ? canvasObject->get<host::Canvas>() : nullptr;
  auto* rect = box->get<host::UiRect>();
  host::Object* words = box->children().empty() ? nullptr : box->children()[0].get();
  auto* text = words ? words->get<host::Text>() : nullptr;
  // The label must sit directly under the canvas and have its text on its first child; otherwise
  // it is left as it was.
  if (!canvas || !rect || !text) return;
  float k = canvas->scaleFactor(world());
  text->text = slot->itemName;
  // The width is estimated from the length: 5 characters at font size 20 give 20 * 0.56 * 5 + 28 =
  // 84.
  rect->size.x = text->fontSize * kCharWidth * static_cast<float>(slot->itemName.size()) + 2 * kPad;
  host::ScreenRect r = *placed;
  float screenHeight = static_cast<float>(world().screenHeight) / k;
  float width = static_cast<float>(world().screenWidth) / k;
  // The rectangle's height may be negative, so max picks the lower edge. An edge at 140 pixels
  // with scale 2 puts the label's top at 76; if it would run off the bottom, it goes above the
  // slot instead.
  float top = (std::max(r.y, r.y + r.h)) / k + kGap;
  if (top + rect->size.y > screenHeight) top = std::min(r.y, r.y + r.h) / k - kGap - rect->size.y;
  float centre = std::clamp((r.x + r.w / 2) / k, rect->size.x / 2, width - rect->size.x / 2);
  // The sums treat `top` as the label's upper edge and `centre` as its middle, so it must be
  // anchored at the canvas's top left with its pivot at top centre.
  rect->anchoredPosition = {centre, -top};
  if (!box->activeSelf()) box->setActive(true);
}
