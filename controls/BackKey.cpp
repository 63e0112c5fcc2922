/*
 * Turns a back press into at most one action: the first thing found showing, in a fixed order with
 * the gallery first, has its close button clicked, and the update ends there. With nothing
 * showing, only Android goes on to the two-press exit, which leaveLeft times across frames.
 * Without a display in the world a press does nothing.
 */
#include "controls/BackKey.h"

#include "controls/Toast.h"
#include "director/display.h"
#include "host/core/Application.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Input.h"

STICKBOX_BEHAVIOUR(BackKey);

namespace {
bool shown(const host::Ref<host::Object>& o) { return o && o->activeInHierarchy(); }

void press(const host::Ref<host::Object>& control) {
  if (auto* button = control ? control->get<host::Button>() : nullptr) button->click();
}
}  // namespace

void BackKey::fields(host::Fields& f) {
  f("listClose", listClose);
  f("promptClose", promptClose);
  f("continueClose", continueClose);
  f("galleryClose", galleryClose);
  f("settingsClose", settingsClose);
  f("leaveWindow", leaveWindow);
  f("leaveLeft", leaveLeft);
}

void BackKey::update() {
  // Counted down before the press is looked at, in unscaled time, so a paused game does not hold
  // the exit open.
  if (leaveLeft > 0) leaveLeft -= world().time().unscaledDeltaTime;
  if (!world().input().backPressed()) return;
  display* d = display::find(world());
  if (!d) return;
  if (shown(galleryClose)) return press(galleryClose);
  if (shown(d->invList)) return press(listClose);
  if (shown(d->rateObject)) return press(promptClose);
  if (shown(continueClose)) return press(continueClose);
  if (shown(settingsClose)) return press(settingsClose);
  if (world().app().platform != host::Platform::android) return;
  if (leaveLeft > 0) return world().app().quit();
  leaveLeft = leaveWindow;
  if (Toast* toast = Toast::find(world())) toast->say("Back again to leave: the scene is kept");
}
