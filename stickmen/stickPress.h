#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
class Rigidbody;
}  // namespace host

class display;

/// Makes its object grabbable: a press hooks the body under the finger to the finger anchor and
/// makes the object the held one; a firearm dragged into a standing stickman goes into its hand;
/// destroying the object takes `father` with it.
class stickPress : public host::BehaviourOf<stickPress> {
 public:
  bool press = false;
  bool over = false;
  host::Ref<host::Object> father;

  /// True while the finger holds `o` (its own grab is pressed).
  static bool isHeld(const host::Object& o);
  /// Hooks the body under the pointer to the finger anchor; returns it, or null.
  host::Rigidbody* GetRigidbodyFromMouseClick();

  void fields(host::Fields& f) override;
  void update() override;
  /// The press and the release only happen in frames where the pointer button changes.
  unsigned hooks() const override { return BehaviourOf<stickPress>::hooks() | kPointerFrames; }
  void onPointerOver() override;
  void onPointerExit() override;
  void onCollisionEnter(const host::Collision& collision) override;
  void onDestroy() override;
  /// A restored scene holds nothing: the finger is wherever the player's is now.
  void onRestored() override { press = false; }

 private:
  void pressStep(display& world);
  void releaseStep(display& world);
  void actionButtonSelection(display& world);
  void ropeTap(display& world);
  bool handOverFirearm(const host::Collision& collision);
};
