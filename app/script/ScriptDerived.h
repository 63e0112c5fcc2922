#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/script/ScriptObjects.h"

namespace app {

/// A component value that is not one of its listed fields, or that needs more than a plain
/// field write: a joint's connected object, whether a sound is playing.
struct ScriptDerived {
  const char* component;  ///< Component::typeName()
  const char* name;
  nlohmann::ordered_json (*get)(host::Component&, ScriptObjects&);
  void (*set)(host::Component&, const nlohmann::ordered_json&,
              ScriptObjects&);  ///< null: reads only
};

/// The derived value of that component and name, or null.
const ScriptDerived* findDerived(const std::string& component, const std::string& name);

}  // namespace app
