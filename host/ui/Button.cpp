#include "host/ui/Button.h"

namespace host {

bool Button::click() {
  if (!interactable) return false;
  // The handler runs even on a behaviour whose object is hidden: a button may well be the thing
  // that brings a hidden panel's owner back.
  Behaviour* b = target.get();
  return b && b->invoke(handler);
}

}  // namespace host
