/*
 * Each frame copies the open page tab's anchored position to the mark, so both need the same
 * anchors and parent to line up.
 */
#include "controls/PageTabs.h"

#include "director/display.h"
#include "host/core/World.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(PageTabs);

void PageTabs::fields(host::Fields& f) {
  f("mark", mark);
  f("tabs", tabs);
}

void PageTabs::update() {
  display* d = display::find(world());
  host::Object* m = mark.get();
  // Pages count from 1: page 2 reads `tabs[1]`.
  if (!d || !m || d->invPage < 1 || d->invPage > static_cast<int>(tabs.size())) return;
  host::Object* tab = tabs[d->invPage - 1].get();
  auto* to = m->get<host::UiRect>();
  auto* from = tab ? tab->get<host::UiRect>() : nullptr;
  if (to && from) to->anchoredPosition = from->anchoredPosition;
}
