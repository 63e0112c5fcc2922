#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"

/// At start, when the last session's scene was kept: "Continue" brings it back, "New" keeps the
/// default scene. Either answer closes the prompt; the prompt is on the prompt's own object.
class ContinuePrompt : public host::BehaviourOf<ContinuePrompt> {
 public:
  /// The save slot that every exit writes.
  std::string slot = "autosave";

  void onContinueClick();
  void onNewClick();
  void fields(host::Fields& f) override { f("slot", slot); }
};
