#pragma once
#include <string>

#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

/// A text label drawn inside its control's rectangle, vertically centred.
class Text : public ComponentOf<Text> {
 public:
  enum Align { left = 0, centre = 1, right = 2 };

  const char* typeName() const override { return "text"; }
  void fields(Fields& f) override {
    f("text", text);
    f("fontSize", fontSize, Range::between(1, 1000));
    f("color", color);
    f("align", align, Range::between(left, right));
    f("enabled", enabled);
  }

  std::string text;
  /// Reference pixels, scaled with the canvas.
  float fontSize = 28;
  Color color;
  int align = centre;
  bool enabled = true;
};

}  // namespace host
