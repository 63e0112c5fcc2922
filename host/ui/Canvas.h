#pragma once
#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

class World;

class Canvas;
template <>
inline constexpr unsigned kindBit<Canvas> = Component::kindCanvas;

/// The root of the on-screen controls. Children laid out with UiRect in reference pixels are
/// scaled to the real screen by blending the width and height ratios.
class Canvas : public ComponentOf<Canvas> {
 public:
  const char* typeName() const override { return "canvas"; }
  void fields(Fields& f) override {
    f("referenceResolution", referenceResolution, Range::between(1, 1e5));
    f("matchWidthOrHeight", matchWidthOrHeight, Range::unit());
    f("expand", expand);
    f("sortingOrder", sortingOrder);
  }

  Vec2 referenceResolution{1280, 720};
  /// 0 scales by width, 1 by height, in between blends them (logarithmically).
  float matchWidthOrHeight = 0.5f;
  /// Scale by the smaller of the two ratios instead, so the whole reference rectangle fits on
  /// every screen: controls keep their reference sizes and distances, and what lies apart at the
  /// reference resolution stays apart, only further, on a screen of another shape.
  bool expand = false;
  /// Canvases draw by this order, then creation: a higher one is drawn over a lower one.
  int sortingOrder = 0;

  /// Screen pixels per reference pixel for the world's current screen size.
  float scaleFactor(const World& world) const;
  /// The UI layer learns of each canvas as it is made, so it never scans the world.
  void onAttached() override;
};

}  // namespace host
