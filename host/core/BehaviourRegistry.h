#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "host/core/Behaviour.h"

namespace host {

/// Behaviour classes and their button handlers by name. Each behaviour registers itself from
/// its own file with STICKBOX_BEHAVIOUR and STICKBOX_HANDLER; nothing central lists them.
class BehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  using Handler = std::function<void(Behaviour&)>;

  static BehaviourRegistry& instance();
  void addClass(const std::string& name, std::type_index type, Factory make);
  void addHandler(const std::string& className, const std::string& handler, Handler fn);
  const char* nameOf(std::type_index type) const;
  std::unique_ptr<Behaviour> make(const std::string& name) const;
  /// Runs the handler on the behaviour; false when its class has no handler of that name.
  bool invoke(Behaviour& b, const std::string& handler) const;
  bool hasHandler(const std::string& className, const std::string& handler) const;
  /// True when some registered class has a handler of this name.
  bool anyClassHas(const std::string& handler) const;

 private:
  std::map<std::type_index, std::string> names_;
  std::map<std::string, Factory> factories_;
  std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

/// Base for game behaviours: gives clone() and the registered class name.
template <class Derived>
class BehaviourOf : public ComponentOf<Derived, Behaviour> {
 public:
  const char* typeName() const override {
    return BehaviourRegistry::instance().nameOf(typeid(Derived));
  }
  // A class that does not declare update() or fixedUpdate() is never called for them: with
  // thousands of stickman parts, the calls alone would cost more than the work.
  unsigned hooks() const override {
    using Plain = void (Behaviour::*)();
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::update), Plain>) h |= Behaviour::kFrame;
    if constexpr (!std::is_same_v<decltype(&Derived::fixedUpdate), Plain>) h |= Behaviour::kStep;
    return h;
  }
};

struct BehaviourRegistration {
  BehaviourRegistration(const char* name, std::type_index type, BehaviourRegistry::Factory f) {
    BehaviourRegistry::instance().addClass(name, type, std::move(f));
  }
  BehaviourRegistration(const char* cls, const char* handler, BehaviourRegistry::Handler fn) {
    BehaviourRegistry::instance().addHandler(cls, handler, std::move(fn));
  }
};

}  // namespace host

#define STICKBOX_CONCAT2(a, b) a##b
#define STICKBOX_CONCAT(a, b) STICKBOX_CONCAT2(a, b)

/// Registers a behaviour class under its own name.
#define STICKBOX_BEHAVIOUR(Class)                                                  \
  static ::host::BehaviourRegistration STICKBOX_CONCAT(registerBehaviour_, Class)( \
      #Class, typeid(Class), [] { return std::make_unique<Class>(); })

/// Makes a public operation callable from a button by name.
#define STICKBOX_HANDLER(Class, Method)                                      \
  static ::host::BehaviourRegistration STICKBOX_CONCAT(                      \
      registerHandler_, STICKBOX_CONCAT(Class, STICKBOX_CONCAT(_, Method)))( \
      #Class, #Method, [](::host::Behaviour& b) { static_cast<Class&>(b).Method(); })
