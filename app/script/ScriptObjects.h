#pragma once
#include <nlohmann/json.hpp>

#include "app/script/ScriptPath.h"
#include "host/core/World.h"

namespace app {

/// Finds the objects a script names and names the objects that handles point at.
class ScriptObjects {
 public:
  explicit ScriptObjects(host::World& world) : world_(world) {}

  /// The object the path's object part names, or null when there is none (never there, or
  /// destroyed). `NAME` is the first living object of that name in creation order.
  host::Object* find(const ScriptPath& path) const;
  /// A handle as a script reads it: the name of the object it points at (for a component, the
  /// component's object), or null.
  nlohmann::ordered_json handleName(const host::RefBase& handle);
  /// Points a handle at what `value` names: none, an object path, or "PATH.COMPONENT". Only
  /// what the handle's type takes is stored: an object, or a component of its class (for a
  /// bare object name, the object's first component of that class).
  void assignHandle(host::HandleField& handle, const nlohmann::ordered_json& value);
  /// An object by its exact name, or else by a path text; null when there is none.
  host::Object* findNamed(const std::string& text) const {
    std::string component;
    host::Object* o = findByText(text, component);
    return component.empty() ? o : nullptr;
  }

 private:
  host::Object* findByText(const std::string& text, std::string& component) const;

  host::World& world_;
};

}  // namespace app
