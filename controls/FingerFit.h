#pragma once

namespace host {
class World;
}

/// A finger's target on a touch screen, shared by the layouts that grow controls to it.
namespace finger {

/// The smallest target a finger hits surely, in dp.
inline constexpr float kDp = 48;

/// The screen pixels of a target `dp` wide on a touch screen; 0 with a mouse.
float pixels(host::World& world, float dp = kDp);
/// How much a control of `side` screen pixels grows to be `dp` wide: 1 with a mouse and where
/// it is that wide already.
float growth(host::World& world, float side, float dp = kDp);

/// The screen a layout was last made for: a phone turned or a move onto a denser display makes
/// it out of date.
class ScreenMark {
 public:
  /// True, and the screen noted, when it differs from the one last noted (or none was).
  bool changed(const host::World& world);

 private:
  int width_ = 0, height_ = 0;
  float dpi_ = 0;
  bool noted_ = false;
};

}  // namespace finger
