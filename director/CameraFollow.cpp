#include "director/CameraFollow.h"

#include <cmath>

#include "director/CameraControl.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"

STICKBOX_BEHAVIOUR(CameraFollow);
STICKBOX_HANDLER(CameraFollow, onFollowClick);

namespace {
constexpr host::Color kLit{0.55f, 1, 0.55f, 1}, kPlain{1, 1, 1, 1};
// A pan that moved the camera less than this (world units) is a click, not a pan.
constexpr float kPanSlack = 0.01f;
}  // namespace

void CameraFollow::fields(host::Fields& f) {
  f("on", on);
  f("target", target);
  f("rate", rate);
  f("buttonImage", buttonImage);
}

void CameraFollow::onFollowClick() { setOn(!on); }

void CameraFollow::setOn(bool follow) {
  on = follow;
  placedOnce_ = false;
  if (host::Image* image = buttonImage.get()) image->color = on ? kLit : kPlain;
}

// The player's own pan moves the camera away from where following left it.
bool CameraFollow::pannedByHand() const {
  display* d = display::find(world());
  host::Camera* cam = world().mainCamera();
  if (!d || !cam || !d->pressedMove || !placedOnce_) return false;
  return host::Vec2::distance(cam->object().position().xy(), placed_) > kPanSlack;
}

void CameraFollow::update() {
  display* d = display::find(world());
  host::Camera* cam = world().mainCamera();
  if (!d || !cam) return;
  if (host::Object* held = d->pressedInst.get()) target = host::Ref<host::Object>(held);
  if (!on) return;
  if (pannedByHand()) {
    setOn(false);
    return;
  }
  host::Object* t = target.get();
  if (!t) return;
  host::Object& camObj = cam->object();
  host::Vec2 at = camObj.position().xy(), want = t->position().xy();
  // Real time, so the camera glides at the same pace in slow motion and when paused.
  float share = 1 - std::exp(-rate * world().time().unscaledDeltaTime);
  host::Vec2 next = at + (want - at) * share;
  next = {host::clampf(next.x, CameraControl::kMinX, CameraControl::kMaxX),
          host::clampf(next.y, CameraControl::kMinY, CameraControl::kMaxY)};
  camObj.setPosition(host::Vec3(next, camObj.position().z));
  placed_ = next;
  placedOnce_ = true;
}
