#pragma once

namespace host {

class World;

/// Draws frames of a world: the camera's background colour, sprites and lines back to front by
/// (sorting layer, order in layer, creation), then the on-screen controls.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws the world's current state into the backend's target (not yet shown).
  virtual void render(World& world) = 0;
  /// Shows what was drawn (a window swaps; offscreen targets do nothing).
  virtual void present() {}
};

/// Draws nothing: headless runs and tests that only need the frame loop.
class NullRenderer : public Renderer {
 public:
  void render(World&) override { ++frames; }
  int frames = 0;
};

}  // namespace host
