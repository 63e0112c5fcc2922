#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/physics/Rigidbody.h"

/// On a thing the player froze: its bodies hold their pose and place (kinematic, at rest, so
/// nothing pushes, pulls or drags them) and a pin marks it, until it is released.
class Frozen : public host::BehaviourOf<Frozen> {
 public:
  /// The bodies that moved freely before; only these go back to moving at the release.
  std::vector<host::Ref<host::Rigidbody>> bodies;
  host::Ref<host::Object> mark;

  void fields(host::Fields& f) override;
  void fixedUpdate() override;
  unsigned hooks() const override { return kStep; }
  void onDestroy() override;

  /// Freezes everything under `whole`, pinning a copy of `markTemplate` to `pinned`.
  static void freeze(host::Object& whole, host::Object& pinned, host::Object* markTemplate);
  /// Lets it move again and takes the pin away; the behaviour stays, switched off.
  static void release(host::Object& whole);
  static bool isFrozen(const host::Object& whole);
};
