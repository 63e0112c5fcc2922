#pragma once
#include <nlohmann/json.hpp>

#include "app/script/ScriptProperties.h"
#include "host/core/World.h"

namespace app {

/// The JSON a `dump` prints: an object is {"id", "name", "tag", "active", "parent" (the parent's
/// id or null), "position", "rotation", "scale", "velocity" (null without a body),
/// "behaviours": {CLASS: {FIELD: VALUE}}}; the scene is {"frame", "time", "objects"}.
class ScriptDump {
 public:
  ScriptDump(host::World& world, ScriptProperties& properties)
      : world_(world), properties_(properties) {}

  nlohmann::ordered_json object(host::Object& o);
  /// The object with its children, nested under "children".
  nlohmann::ordered_json subtree(host::Object& o);
  /// Every living object in creation order, templates and inactive ones included.
  nlohmann::ordered_json scene();

 private:
  host::World& world_;
  ScriptProperties& properties_;
};

}  // namespace app
