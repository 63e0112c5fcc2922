#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
struct AudioClip;
}  // namespace host

/// An inventory slot: a click puts a fresh copy of its item into the world.
class createInstance : public host::BehaviourOf<createInstance> {
 public:
  host::Ref<host::Object> realItem;
  const host::AudioClip* swish = nullptr;

  void fields(host::Fields& f) override {
    f("realItem", realItem);
    f("swish", swish);
  }
  void OnClickCreate();
};
