/*
 * Keeps a world-space collider under a control drawn on the screen, and passes what enters it on
 * to that control's bin.
 */
#include "controls/BinArea.h"

#include <cmath>

#include "controls/bin.h"
#include "host/render/Camera.h"
#include "host/physics/Collider.h"
#include "host/ui/UiLayer.h"
#include "host/core/World.h"

void BinArea::follow() {
  host::Camera* cam = world().mainCamera();
  auto* area = object().get<host::Collider>();
  if (!cam || !area) return;
  auto rect = world().ui().controlRect(control.get());
  // Without a rectangle the collider is switched off and keeps its last place and size.
  area->setEnabled(rect.has_value());
  if (!rect) return;
  host::Vec2 a = cam->screenToWorld({rect->x, rect->y});
  host::Vec2 b = cam->screenToWorld({rect->x + rect->w, rect->y + rect->h});
  host::Vec2 size{std::abs(b.x - a.x), std::abs(b.y - a.y)};
  object().setPosition(host::Vec3{(a + b) * 0.5f, object().position().z});
  // The position is set on each call, but the shape is rebuilt only when its size changed, as
  // after a zoom.
  if (size == lastSize_) return;
  lastSize_ = size;
  area->size = size;
  area->rebuild();
}

void BinArea::onTriggerEnter(host::Collider& other) {
  if (host::Object* c = control.get())
    if (auto* b = c->get<bin>()) b->onTriggerEnter(other);
}

STICKBOX_BEHAVIOUR(BinArea);
