/*
 * Finds the world through the owning object, so object_ must be set first.
 */
#include "host/core/Component.h"

#include "host/core/Object.h"

namespace host {

World& Component::world() const { return object_->world(); }

}  // namespace host
