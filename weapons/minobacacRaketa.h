#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}

/// A mortar shell: at its first touch of anything it blows up, a blast without slow motion that
/// fells only stickmen of the first two kinds, then vanishes once its bang has played.
class minobacacRaketa : public host::BehaviourOf<minobacacRaketa> {
 public:
  static constexpr float kRadius = 7;

  host::Ref<host::Object> explosion;

  void fields(host::Fields& f) override { f("explosion", explosion); }
  void onCollisionEnter(const host::Collision& c) override;

 private:
  bool exploded_ = false;
};
