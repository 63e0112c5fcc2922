#include "controls/ContinuePrompt.h"

#include "controls/Toast.h"
#include "host/core/SceneHistory.h"
#include "host/core/World.h"

STICKBOX_BEHAVIOUR(ContinuePrompt);
STICKBOX_HANDLER(ContinuePrompt, onContinueClick);
STICKBOX_HANDLER(ContinuePrompt, onNewClick);

// A scene that cannot come back after all says why; the default scene stays in play.
void ContinuePrompt::onContinueClick() {
  std::string words;
  host::SceneHistory* h = world().history();
  bool back = h && h->loadSlot(slot, words);
  if (Toast* toast = Toast::find(world())) toast->say(back ? "Welcome back" : words);
  object().setActive(false);
}

void ContinuePrompt::onNewClick() { object().setActive(false); }
