#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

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

  /// The host's classes that every frame looks for among an object's components, one bit each:
  /// a component carries the bits of its class and of the classes it derives from, so that
  /// componentAs<T>() tests a bit where a dynamic_cast would compare type names.
  enum Kind : uint16_t {
    kindBehaviour = 1 << 0,
    kindRigidbody = 1 << 1,
    kindCollider = 1 << 2,
    kindJoint = 1 << 3,
    kindUiRect = 1 << 4,
    kindImage = 1 << 5,
    kindButton = 1 << 6,
    kindCanvas = 1 << 7,
    kindSpriteRenderer = 1 << 8,
    kindLineRenderer = 1 << 9,
  };
  bool hasKind(Kind k) const { return (kinds_ & k) != 0; }

 protected:
  /// Called by the constructor of a class with a bit of its own; a copy keeps the bits.
  void markKind(unsigned kinds) { kinds_ = static_cast<uint16_t>(kinds_ | kinds); }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool awake_ = false;
  uint16_t kinds_ = 0;
};

/// The kind bit of exactly this class, given next to the class; none for every other class
/// (a class derived from one with a bit is found by dynamic_cast).
template <class T>
inline constexpr unsigned kindBit = 0;

/// The component as a T, or null: what dynamic_cast gives, at the cost of a bit test for a
/// class with a kind bit.
template <class T>
T* componentAs(Component* c) {
  if constexpr (kindBit<std::remove_const_t<T>> != 0)
    return c && (c->hasKind(static_cast<Component::Kind>(kindBit<std::remove_const_t<T>>)))
               ? static_cast<T*>(c)
               : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
const T* componentAs(const Component* c) {
  return componentAs<const T>(const_cast<Component*>(c));
}

/// Gives a component class its clone() and typeName() from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  ComponentOf() { this->markKind(kindBit<Derived>); }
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
    return component && componentAs<T>(static_cast<const Component*>(s)) != nullptr;
  else
    return !component;
}

}  // namespace host
