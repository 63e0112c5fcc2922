#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

class World;
class Object;
class Button;
class Canvas;

/// A control's rectangle on the screen in pixels, origin top-left, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  /// A mirrored control (negative scale) has a negative extent and still covers its area.
  bool contains(Vec2 p) const { return within(p.x, x, x + w) && within(p.y, y, y + h); }
  static bool within(float v, float a, float b) {
    return a <= b ? v >= a && v <= b : v >= b && v <= a;
  }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// The screen canvas's share of the pointer: controls under the pointer take it from the world.
/// Lays out every canvas's controls (anchored rectangles in reference pixels) on the screen.
class UiLayer {
 public:
  explicit UiLayer(World& world) : world_(world) {}
  /// Routes this frame's pointer to the controls (enter/leave, clicks); true when an active
  /// control with an enabled Image that takes the pointer (or a Button without an Image) is
  /// under the pointer.
  bool updatePointer();
  /// Whether this frame's pointer is over a control (valid after updatePointer()).
  bool pointerOverControl() const { return overControl_; }
  /// Forgets the button pressed down this time, so letting go over it clicks nothing.
  void cancelPress() { pressed_ = Ref<Button>(); }
  /// Called by each Canvas when it comes to life.
  void addCanvas(Canvas* canvas);

  /// Screen pixels of a visible control's centre; nothing when it is not a laid-out control.
  std::optional<Vec2> controlCenter(Object* control) const;
  /// Screen rectangle of a visible control; nothing when it is not under an active canvas.
  std::optional<ScreenRect> controlRect(Object* control) const;
  /// The topmost active control (enabled Image or Button) at a screen point, or null.
  Object* controlAt(Vec2 screen) const;

  /// Every active control under the active canvases, in draw order (later is on top), with its
  /// screen rectangle and the canvas scale (screen pixels per reference pixel).
  void forEachControl(const std::function<void(Object&, const ScreenRect&, float scale)>& fn) const;

 private:
  void updateHover(Object* hit);
  void updateClick(Object* hit);

  World& world_;
  bool overControl_ = false;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Object>> hovered_;  ///< the hit control and its ancestors, up to its canvas
  Ref<Button> pressed_;
};

}  // namespace host
