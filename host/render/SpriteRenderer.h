#pragma once
#include <string>

#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

struct Sprite;
struct Material;

class SpriteRenderer;
template <>
inline constexpr unsigned kindBit<SpriteRenderer> = Component::kindSpriteRenderer;

/// Draws a picture at its object's pose, sized by the sprite and the object's scale.
/// Back to front by sorting layer, then order in layer, then creation.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  const char* typeName() const override { return "sprite"; }
  void onAttached() override;
  void fields(Fields& f) override {
    f("picture", sprite);
    f("color", color);
    f("enabled", enabled);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
    f("flipX", flipX);
    f("material", material);
    f("size", size, Range::between(0, 1e4));
  }

  const Sprite* sprite = nullptr;
  Color color;
  bool enabled = true;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  const Material* material = nullptr;
  /// World size override; zero uses the sprite's own size.
  Vec2 size;

  Vec2 drawSize() const;
};

}  // namespace host
