#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/script/ScriptObjects.h"

namespace app {

/// A value of the object itself rather than of a component: `.active`, `.position`, ...
struct ScriptObjectProperty {
  const char* name;
  nlohmann::ordered_json (*get)(host::Object&, ScriptObjects&);
  void (*set)(host::Object&, const nlohmann::ordered_json&);  ///< null for a value that only reads
};

/// The object property of that name, or null.
const ScriptObjectProperty* findObjectProperty(const std::string& name);

}  // namespace app
