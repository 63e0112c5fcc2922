#pragma once
#include <memory>

#include "host/core/Fields.h"
#include "host/core/Pool.h"
#include "host/core/Ref.h"

namespace host {

class Object;
class World;

/// Something attached to an object: a body, a collider, a sprite, a behaviour...
/// Lifetime: owned by its object; a Ref to it reads as none once the object is destroyed.
class Component : public Slotted, public Pooled {
 public:
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  World& world() const;
  /// Name used in dumps and scripted paths ("rigidbody", "display", ...).
  virtual const char* typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;
  /// Every field by name: serves copying, dumps and the scripted driver's `set`.
  virtual void fields(Fields&) {}

  // Host-side lifecycle. awakeOrder() decides the order in which components of a freshly
  // activated subtree come to life: bodies, then colliders, then joints, then the rest.
  virtual int awakeOrder() const { return 3; }
  virtual void onAwake() {}
  /// Right after the component joins an object (built or copied), before it comes to life.
  virtual void onAttached() {}
  virtual void onActiveChanged(bool /*active*/) {}
  virtual void onRemoved() {}

  bool isAwake() const { return awake_; }
  /// A fresh copy drops whatever ties the original had to the running world (bodies, fixtures).
  virtual void onCloned() {}

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool awake_ = false;
};

/// Gives a component class its clone() and typeName() from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    copy->onCloned();
    return copy;
  }
};

}  // namespace host

namespace host {

template <class T>
bool slotHolds(const Slotted* s, bool component) {
  if constexpr (std::is_base_of_v<Component, T>)
    return component && dynamic_cast<const T*>(static_cast<const Component*>(s)) != nullptr;
  else
    return !component;
}

}  // namespace host
