#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class Text;
class UiRect;
class World;
}  // namespace host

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

/// Calls `fn` on `root` and everything under it.
void eachInTree(host::Object* root, const std::function<void(host::Object&)>& fn);

/// A control's rectangle as built, to grow from and to go back to.
struct BuiltRect {
  host::Vec2 anchorMin, anchorMax, at, size, scale{1, 1};
  static BuiltRect of(const host::UiRect& r);
  void restore(host::UiRect& r) const;
};

/// Grows a control about the corner of the screen it hangs from, its distance from the corner
/// growing with it; returns the room it takes from the corner each way, `margin` past it.
host::Vec2 growAtCorner(host::UiRect& r, const BuiltRect& built, float growth, float margin);

/// The words of a tree of controls. The canvas draws words at their own size whatever the
/// rectangles round them, so a layout that grows the rectangles grows the words here too.
class GrownWords {
 public:
  /// Notes every label's size of words, once.
  void keep(host::Object* root);
  /// Every label back to its size as noted.
  void restore();
  /// Every label's words `by` times bigger.
  void grow(float by);

 private:
  std::vector<std::pair<host::Ref<host::Text>, float>> sizes_;
  bool kept_ = false;
};

}  // namespace finger
