#pragma once
#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

struct Sprite;

class Image;
template <>
inline constexpr unsigned kindBit<Image> = Component::kindImage;

/// A picture filling its control's rectangle, tinted; with no picture it is a plain colour.
class Image : public ComponentOf<Image> {
 public:
  const char* typeName() const override { return "image"; }
  void fields(Fields& f) override {
    f("picture", sprite);
    f("color", color);
    f("enabled", enabled);
    f("raycastTarget", raycastTarget);
  }

  const Sprite* sprite = nullptr;
  Color color;
  bool enabled = true;
  /// False for a picture that only shows (a frame, a label's backing): the pointer passes through
  /// it to what lies beneath, a control or a body in the world.
  bool raycastTarget = true;
};

}  // namespace host
