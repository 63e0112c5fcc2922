/*
 * Holds the maps that registration objects fill: type to name, name to factory, and class with
 * handler to function. To invoke a handler, the registry asks the behaviour for its typeName(),
 * which BehaviourOf reads from the first map, and searches under that name.
 */
#include "host/core/BehaviourRegistry.h"

namespace host {

BehaviourRegistry& BehaviourRegistry::instance() {
  // Built on the first call, so static registrations in other files can use it in whatever order
  // they run.
  static BehaviourRegistry registry;
  return registry;
}

void BehaviourRegistry::addClass(const std::string& name, std::type_index type, Factory make) {
  names_[type] = name;
  factories_[name] = std::move(make);
}

void BehaviourRegistry::addHandler(const std::string& cls, const std::string& handler, Handler fn) {
  handlers_[{cls, handler}] = std::move(fn);
}

const char* BehaviourRegistry::nameOf(std::type_index type) const {
  auto it = names_.find(type);
  // The pointer refers to the string stored in the map, so registering the type again may
  // invalidate it.
  return it == names_.end() ? "behaviour" : it->second.c_str();
}

std::unique_ptr<Behaviour> BehaviourRegistry::make(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

bool BehaviourRegistry::invoke(Behaviour& b, const std::string& handler) const {
  auto it = handlers_.find({b.typeName(), handler});
  if (it == handlers_.end()) return false;
  it->second(b);
  return true;
}

bool BehaviourRegistry::hasHandler(const std::string& cls, const std::string& handler) const {
  return handlers_.count({cls, handler}) > 0;
}

bool BehaviourRegistry::anyClassHas(const std::string& handler) const {
  for (const auto& [key, fn] : handlers_)
    if (key.second == handler) return true;
  return false;
}

}  // namespace host
