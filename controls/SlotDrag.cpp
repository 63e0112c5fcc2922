#include "controls/SlotDrag.h"

#include "controls/SpawnPlacement.h"
#include "controls/createInstance.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(SlotDrag);

void SlotDrag::fields(host::Fields& f) {
  f("areaMin", areaMin);
  f("areaMax", areaMax);
  f("ghostAlpha", ghostAlpha);
  f("ghostScale", ghostScale);
}

createInstance* SlotDrag::slotAt(host::Vec2 screen) const {
  host::Object* control = world().ui().controlAt(screen);
  return control ? control->getInParents<createInstance>() : nullptr;
}

void SlotDrag::update() {
  const host::Input& in = world().input();
  host::Vec2 at = in.mousePosition();
  // The slot under the finger, looked up once a frame at most: a hit test walks every control.
  createInstance* under = nullptr;
  bool looked = false;
  auto slotUnder = [&] {
    if (!looked) under = slotAt(at);
    looked = true;
    return under;
  };
  if (in.getMouseButtonDown(0)) {
    display* d = display::find(world());
    // The item list covers the world: its slots are tapped, never dragged.
    bool listShown = d && d->invList && d->invList->activeInHierarchy();
    slot_ = host::Ref<createInstance>(listShown ? nullptr : slotUnder());
    dragging_ = false;
  }
  createInstance* slot = slot_.get();
  if (!slot) return;
  if (!dragging_ && (in.getMouseButton(0) || in.getMouseButtonUp(0)) && slotUnder() != slot) {
    dragging_ = true;
    showGhost(*slot);
  }
  if (dragging_) moveGhost(at);
  if (!in.getMouseButtonUp(0)) return;
  if (dragging_ && !world().ui().controlAt(at)) drop(*slot, at);
  clearGhost();
  slot_ = nullptr;
  dragging_ = false;
}

void SlotDrag::showGhost(createInstance& slot) {
  auto slotRect = world().ui().controlRect(&slot.object());
  auto* rect = object().get<host::UiRect>();
  auto* canvas = object().getInParents<host::Canvas>();
  if (!slotRect || !rect || !canvas) return;
  float k = canvas->scaleFactor(world());
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0.5f, 0.5f};
  // The copied pictures keep the slot's own measures, inside containers that scale it: the
  // ghost takes the slot's size and that scale, enlarged.
  float inherited = 1;
  for (host::Object* o = slot.object().parent(); o; o = o->parent())
    if (auto* r = o->get<host::UiRect>()) inherited *= r->scale.x;
  rect->size = host::Vec2{std::abs(slotRect->w), std::abs(slotRect->h)} / (k * inherited);
  rect->scale = {inherited * ghostScale, inherited * ghostScale};
  for (const auto& child : slot.object().children())
    if (host::Object* c = child.get())
      world().instantiate(c, {}, 0, &object())->setActive(c->activeSelf());
  // The ghost only shows: the pointer goes through it to whatever lies beneath.
  for (host::Image* image : object().getInChildren<host::Image>(true)) {
    image->raycastTarget = false;
    image->color.a *= ghostAlpha;
  }
}

void SlotDrag::moveGhost(host::Vec2 screen) {
  auto* rect = object().get<host::UiRect>();
  auto* canvas = object().getInParents<host::Canvas>();
  if (!rect || !canvas) return;
  float k = canvas->scaleFactor(world());
  rect->anchoredPosition = {screen.x / k, -screen.y / k};
}

void SlotDrag::clearGhost() {
  for (const auto& child : object().children())
    if (host::Object* c = child.get()) world().destroy(c);
}

// The item is centred under the finger, then moved clear of what it would overlap.
void SlotDrag::drop(createInstance& slot, host::Vec2 screen) {
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  host::Vec2 p = cam->screenToWorld(screen);
  p = {host::clampf(p.x, areaMin.x, areaMax.x), host::clampf(p.y, areaMin.y, areaMax.y)};
  host::Object* copy = slot.spawnAt({p.x, p.y, createInstance::kSpawnDepth});
  if (!copy) return;
  auto bounds = SpawnPlacement::boundsOf(*copy);
  SpawnPlacement::settle(*copy, areaMin, areaMax, bounds ? p - bounds->centre() : host::Vec2{});
}
