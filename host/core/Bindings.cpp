/*
 * Checks a built world for buttons whose handler name leads nowhere. findUnboundHandlers()
 * collects every miss by asking the behaviour registry, and checkBindings() throws them together
 * as one error, so a single run shows all of them.
 */
#include "host/core/Bindings.h"

#include "host/core/BehaviourRegistry.h"
#include "host/ui/Button.h"
#include "host/core/World.h"

namespace host {

namespace {

std::string describe(const std::vector<UnboundHandler>& unbound) {
  std::string text = "controls bound to handlers that no behaviour provides:";
  for (const UnboundHandler& u : unbound) {
    text += "\n  control \"" + u.control + "\": handler \"" + u.handler + "\"";
    text += u.target.empty() ? " (no behaviour has it)" : " (not on " + u.target + ")";
  }
  return text;
}

}  // namespace

std::vector<UnboundHandler> findUnboundHandlers(const World& world) {
  const BehaviourRegistry& registry = BehaviourRegistry::instance();
  std::vector<UnboundHandler> unbound;
  for (const auto& o : world.objects()) {
    // Entries can be null, and destroyed objects may still be listed.
    if (!o || o->isDestroyed()) continue;
    for (Button* b : o->getAll<Button>()) {
      if (b->handler.empty()) continue;
      const Behaviour* target = b->target.get();
      // With a target, its own class must have the handler; without one, a single registered class
      // having it is enough.
      bool bound = target ? registry.hasHandler(target->typeName(), b->handler)
                          : registry.anyClassHas(b->handler);
      // An empty target name makes describe() write "no behaviour has it".
      if (!bound) unbound.push_back({o->name(), b->handler, target ? target->typeName() : ""});
    }
  }
  return unbound;
}

BindingError::BindingError(const std::vector<UnboundHandler>& unbound)
    : std::runtime_error(describe(unbound)) {}

void checkBindings(const World& world) {
  std::vector<UnboundHandler> unbound = findUnboundHandlers(world);
  if (!unbound.empty()) throw BindingError(unbound);
}

}  // namespace host
