#pragma once
// Buttons name their handlers as text, so a misspelt or missing handler would only show as a
// button that does nothing. A scene is checked once, when it is built.

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class World;

/// One control whose handler no behaviour provides.
struct UnboundHandler {
  std::string control;  ///< the control's name
  std::string handler;  ///< the handler it names
  std::string target;   ///< the class it is bound to, or empty when the target comes later
};

/// Every button in the world (templates and hidden controls too) whose handler its target's
/// class does not provide, or, for a button whose target is set later, that no class provides.
std::vector<UnboundHandler> findUnboundHandlers(const World& world);

/// Thrown when a scene holds a button bound to a handler that does not exist.
class BindingError : public std::runtime_error {
 public:
  explicit BindingError(const std::vector<UnboundHandler>& unbound);
};

/// Throws BindingError naming every unbound control and handler; does nothing when all bind.
void checkBindings(const World& world);

}  // namespace host
