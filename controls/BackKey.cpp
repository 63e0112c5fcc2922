#include "controls/BackKey.h"

#include "host/Application.h"
#include "host/Button.h"
#include "host/World.h"
#include "world/display.h"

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
}

void BackKey::update() {
  if (!world().input().backPressed()) return;
  display* d = display::find(world());
  if (!d) return;
  if (shown(d->invList)) return press(listClose);
  if (shown(d->rateObject)) return press(promptClose);
  host::Platform p = world().app().platform;
  if (p == host::Platform::android) world().app().quit();
}
