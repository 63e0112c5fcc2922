/*
 * Both handlers end by hiding the display's rateObject; without a display, accepting returns
 * early, so no store page opens and nothing is hidden.
 */
#include "controls/buttonUI.h"

#include "host/core/World.h"
#include "director/display.h"

STICKBOX_BEHAVIOUR(buttonUI);
STICKBOX_HANDLER(buttonUI, onClickOkay);
STICKBOX_HANDLER(buttonUI, onClickNo);

void buttonUI::onClickOkay() {
  display* d = display::find(world());
  if (!d) return;
  world().app().openStoreLink(d->globalGame);
  closePrompt();
}

void buttonUI::onClickNo() { closePrompt(); }

void buttonUI::closePrompt() {
  display* d = display::find(world());
  if (d && d->rateObject) d->rateObject->setActive(false);
}
