#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptObjects.h"
#include "app/script/ScriptPath.h"
#include "host/core/World.h"

namespace app {

/// Reads and writes the property part of a path on an object: the object's own values
/// (`.position.x`, `.active`, ...), a component's fields by the component's type name
/// (`.rigidbody.velocity.x`, `.stick.health`), and the few derived values of ScriptDerived.
/// Every component field comes from the component's own Fields list. Throws InputError when
/// the path names nothing or the value does not fit.
class ScriptProperties {
 public:
  ScriptProperties(host::World& world, ScriptObjects& objects) : world_(world), objects_(objects) {}

  /// `object` may be null: only `.exists` reads then.
  nlohmann::ordered_json read(host::Object* object, const ScriptPath& path);
  void write(host::Object* object, const ScriptPath& path, const nlohmann::ordered_json& value);
  /// Every field of a component, as {name: value}.
  nlohmann::ordered_json fieldsOf(host::Component& c);

 private:
  nlohmann::ordered_json readField(host::Component& c, const std::string& field,
                                   const ScriptPath& path);
  void writeField(host::Component& c, const std::string& field, const nlohmann::ordered_json& value,
                  const ScriptPath& path, std::optional<size_t> onlyItem = {});
  host::Component* component(host::Object& o, const std::string& typeName) const;

  host::World& world_;
  ScriptObjects& objects_;
};

/// Walks `.x`, `.y`, `.z`, `.r` ... `.a`, item numbers and `.count` into a value read from a
/// field (from `props[from]` on).
nlohmann::ordered_json scriptDescend(const nlohmann::ordered_json& root,
                                     const std::vector<std::string>& props, size_t from,
                                     const std::string& pathText);
/// Replaces the part of `root` that `props[from..]` names with `value`.
void scriptPatch(nlohmann::ordered_json& root, const std::vector<std::string>& props, size_t from,
                 const nlohmann::ordered_json& value, const std::string& pathText);

}  // namespace app
