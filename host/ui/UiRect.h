#pragma once
#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

class UiRect;
template <>
inline constexpr unsigned kindBit<UiRect> = Component::kindUiRect;

/// An anchored rectangle of a control, in reference pixels with y up like the canvas.
/// The anchors are fractions of the parent rectangle; anchoredPosition is the pivot's offset
/// from the anchor point (the anchors' centre when they are apart); size adds to the anchors'
/// spread.
class UiRect : public ComponentOf<UiRect> {
 public:
  static constexpr double kLimit = 1e5;  ///< reference pixels
  const char* typeName() const override { return "rect"; }
  void fields(Fields& f) override {
    f("anchorMin", anchorMin, Range::unit());
    f("anchorMax", anchorMax, Range::unit());
    f("anchoredPosition", anchoredPosition, Range::between(-kLimit, kLimit));
    f("size", size, Range::between(0, kLimit));
    f("pivot", pivot, Range::unit());
    f("scale", scale, Range::between(-100, 100));
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
};

}  // namespace host
