/*
 * Holds the data of a line: its points, and a width and colour for each end that the drawing
 * blends between.
 */
#pragma once
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

struct Material;

class LineRenderer;
// Stands before the class, since a specialisation must be declared ahead of the first use that
// would instantiate it.
template <>
inline constexpr unsigned kindBit<LineRenderer> = Component::kindLineRenderer;

/// A strip of world points drawn as quads, so its width shows at any zoom.
class LineRenderer : public ComponentOf<LineRenderer> {
 public:
  const char* typeName() const override { return "line"; }
  void onAttached() override;
  void fields(Fields& f) override {
    f("points", points, Range::between(-kWorldLimit, kWorldLimit));
    f("startWidth", startWidth, Range::between(0, 1e4));
    f("endWidth", endWidth, Range::between(0, 1e4));
    f("startColor", startColor);
    f("endColor", endColor);
    f("enabled", enabled);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
    f("material", material);
  }

  std::vector<Vec3> points;
  // In world units; the drawing keeps a line at least one pixel wide.
  float startWidth = 0.05f, endWidth = 0.05f;
  Color startColor, endColor;
  bool enabled = true;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  // Null leaves the colours untinted.
  const Material* material = nullptr;

  void setPosition(size_t i, Vec3 p) {
    // Setting point 3 of an empty line makes four points.
    if (points.size() <= i) points.resize(i + 1);
    points[i] = p;
  }
};

}  // namespace host
