#include "controls/BackKey.h"

#include "host/core/Application.h"
#include "host/ui/Button.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "director/display.h"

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
