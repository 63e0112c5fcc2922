/*
 * Keeps the label's text equal to the open page's title, writing only when it differs.
 */
#include "controls/PageTitle.h"

#include "director/display.h"
#include "host/core/Object.h"
#include "host/ui/Text.h"

STICKBOX_BEHAVIOUR(PageTitle);

void PageTitle::update() {
  display* d = display::find(world());
  auto* text = object().get<host::Text>();
  if (!d || !text) return;
  // Page 0 wraps to a huge index and fails the size test.
  size_t page = static_cast<size_t>(d->invPage - 1);
  if (page < titles.size() && text->text != titles[page]) text->text = titles[page];
}
