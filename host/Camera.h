#pragma once
#include "host/Component.h"
#include "host/Vec.h"

namespace host {

/// Orthographic camera: `orthographicSize` is half the visible world height; the aspect comes
/// from the world's screen size. Screen pixels have their origin at the top-left.
class Camera : public ComponentOf<Camera> {
 public:
  const char* typeName() const override { return "camera"; }
  void fields(Fields& f) override {
    f("size", orthographicSize);
    f("background", background);
  }

  float orthographicSize = 5;
  Color background{0.55f, 0.75f, 0.95f, 1};

  float aspect() const;
  float halfWidth() const { return orthographicSize * aspect(); }
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
  /// World units per screen pixel.
  float unitsPerPixel() const;
};

}  // namespace host
