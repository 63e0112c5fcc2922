#pragma once
#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

/// Orthographic camera: `orthographicSize` is half the visible world height; the aspect comes
/// from the world's screen size. Screen pixels have their origin at the top-left.
class Camera : public ComponentOf<Camera> {
 public:
  const char* typeName() const override { return "camera"; }
  void fields(Fields& f) override {
    f("size", orthographicSize, Range::between(kMinSize, kMaxSize));
    f("background", background);
    f("minAspect", minAspect, Range::between(0, 100));
  }

  /// Half the visible height a camera takes, in world units.
  static constexpr double kMinSize = 0.01, kMaxSize = 1e4;

  float orthographicSize = 5;
  Color background{0.55f, 0.75f, 0.95f, 1};
  /// On a screen narrower than this (width / height) the camera shows as much width as this
  /// aspect would, and more height, so nothing at the sides is cut off in a tall window; 0 keeps
  /// the height at `orthographicSize` whatever the shape.
  float minAspect = 0;

  float aspect() const;
  /// Half the visible world height: `orthographicSize`, or more on a screen narrower than
  /// `minAspect`.
  float halfHeight() const;
  float halfWidth() const { return halfHeight() * aspect(); }
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
  /// World units per screen pixel.
  float unitsPerPixel() const;
};

}  // namespace host
