#pragma once
#include <string>

#include "host/core/Behaviour.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {

class Button;
template <>
inline constexpr unsigned kindBit<Button> = Component::kindButton;

/// A control that, when clicked, runs a handler bound by name on a target behaviour.
class Button : public ComponentOf<Button> {
 public:
  const char* typeName() const override { return "button"; }
  void fields(Fields& f) override {
    f("target", target);
    f("handler", handler);
    f("interactable", interactable);
    f("over", over);
  }

  Ref<Behaviour> target;
  std::string handler;
  bool interactable = true;
  /// The pointer is over this button now (kept by the UI layer each frame).
  bool over = false;

  /// Runs the bound handler when interactable; false when nothing ran.
  bool click();
};

}  // namespace host
