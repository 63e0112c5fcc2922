#pragma once
#include "host/core/BehaviourRegistry.h"

/// The two buttons of the rating prompt: open the game's store page, or just close.
class buttonUI : public host::BehaviourOf<buttonUI> {
 public:
  /// Opens the store page of this game (web links only), then closes the prompt.
  void onClickOkay();
  void onClickNo();

 private:
  void closePrompt();
};
