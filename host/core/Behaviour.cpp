/*
 * Passes routines to the world's scheduler with this behaviour as owner, and handler calls to the
 * registry.
 */
#include "host/core/Behaviour.h"

#include "host/core/BehaviourRegistry.h"
#include "host/core/World.h"

namespace host {

void Behaviour::startRoutine(Routine routine) {
  world().routines().start(std::move(routine), this);
}

bool Behaviour::invoke(const std::string& handler) {
  return BehaviourRegistry::instance().invoke(*this, handler);
}

}  // namespace host
