#pragma once
#include "host/Component.h"
#include "host/Vec.h"

namespace host {

/// An anchored rectangle of a control, in reference pixels with y up like the canvas.
/// The anchors are fractions of the parent rectangle; anchoredPosition is the pivot's offset
/// from the anchor point (the anchors' centre when they are apart); size adds to the anchors'
/// spread.
class UiRect : public ComponentOf<UiRect> {
 public:
  const char* typeName() const override { return "rect"; }
  void fields(Fields& f) override {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("anchoredPosition", anchoredPosition);
    f("size", size);
    f("pivot", pivot);
    f("scale", scale);
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
};

}  // namespace host
