#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
class Text;
class World;
}  // namespace host

/// A short line for the player near the top of the screen, gone by itself after a moment: what
/// undo took back, that there was nothing to take back, how to leave. Lives on the canvas.
class Toast : public host::BehaviourOf<Toast> {
 public:
  host::Ref<host::Object> box;  ///< the toast's control, shown while it speaks
  host::Ref<host::Text> words;
  /// Seconds of real time a line stays.
  float seconds = 2.5f;
  float left = 0;

  /// The toast of the world's canvas, or null.
  static Toast* find(host::World& world);
  /// Says `text` now, in place of whatever the toast was saying.
  void say(const std::string& text);

  void fields(host::Fields& f) override;
  void update() override;
};
