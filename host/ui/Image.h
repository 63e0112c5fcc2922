#pragma once
#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

struct Sprite;

/// A picture filling its control's rectangle, tinted; with no picture it is a plain colour.
class Image : public ComponentOf<Image> {
 public:
  const char* typeName() const override { return "image"; }
  void fields(Fields& f) override {
    f("picture", sprite);
    f("color", color);
    f("enabled", enabled);
  }

  const Sprite* sprite = nullptr;
  Color color;
  bool enabled = true;
};

}  // namespace host
