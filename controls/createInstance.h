#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
struct AudioClip;
}  // namespace host

/// An inventory slot: a click puts a fresh copy of its item into the world.
class createInstance : public host::BehaviourOf<createInstance> {
 public:
  host::Ref<host::Object> realItem;
  const host::AudioClip* swish = nullptr;
  /// What the player calls the item: shown under the slot in the item list, and over a slot
  /// of the panel while the mouse rests on it or a finger holds it.
  std::string itemName;
  /// A tap's copy appears at the camera's x, kept between these so that a camera panned past
  /// the walls never drops it outside the arena.
  float spawnMinX = -1e9f, spawnMaxX = 1e9f;

  void fields(host::Fields& f) override {
    f("realItem", realItem);
    f("swish", swish);
    f("itemName", itemName);
    f("spawnMinX", spawnMinX);
    f("spawnMaxX", spawnMaxX);
  }
  void OnClickCreate();
  /// Every spawn from a slot, wherever it lands: one undo step, the copy at `at`, registered in
  /// `display.globalList`, the slot's sound, then the copy comes to life. Null when nothing was
  /// made.
  host::Object* spawnAt(host::Vec3 at);
  /// The slot that makes copies of `item`, or null.
  static createInstance* slotFor(host::World& world, const host::Object* item);

  /// Copies appear at this depth, in front of the camera like everything in play.
  static constexpr float kSpawnDepth = 100;
};
