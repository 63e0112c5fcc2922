/*
 * Counts secondsLeft down each frame and keeps the label and close button in line with it. The
 * frame that reaches zero refreshes them one last time; after that update returns at once and a
 * click may close the card.
 */
#include "ads/SimulatedAdCard.h"

#include <cmath>
#include <string>

#include "host/ui/Text.h"
#include "host/core/World.h"

namespace host {

void SimulatedAdCard::fields(Fields& f) {
  f("secondsLeft", secondsLeft);
  f("countdown", countdown);
  f("closeButton", closeButton);
}

void SimulatedAdCard::update() {
  if (secondsLeft <= 0) return;
  // Real seconds: an ad's countdown does not stretch in slow motion.
  secondsLeft -= world().time().unscaledDeltaTime;
  showCountdown();
}

void SimulatedAdCard::showCountdown() {
  bool over = secondsLeft <= 0;
  // Rounded up, 4.2 seconds read as 5 and the last fraction as 1, so the label never shows 0.
  if (Text* t = countdown.get())
    t->text = over ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  if (Object* close = closeButton.get()) close->setActive(over);
}

void SimulatedAdCard::onCloseClick() {
  if (secondsLeft > 0) return;
  world().destroy(&object());
  // Emptied before the call, so a repeated click finds no callback to run.
  auto closed = std::move(onClosed);
  onClosed = nullptr;
  if (closed) closed();
}

}  // namespace host

using host::SimulatedAdCard;
STICKBOX_BEHAVIOUR(SimulatedAdCard);
STICKBOX_HANDLER(SimulatedAdCard, onCloseClick);
