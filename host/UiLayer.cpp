/*
 * Claims no pointer: updatePointer() returns false on each call, so callers see no control under
 * it.
 */
#include "host/UiLayer.h"

#include "host/World.h"

namespace host {

bool UiLayer::updatePointer() {
  (void)world_;
  return false;
}

}  // namespace host
