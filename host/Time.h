#pragma once
#include <cstdint>

namespace host {

/// The world's clock. Game time is real frame time × timeScale.
struct Time {
  float deltaTime = 0;          ///< game seconds of this frame (0.02 × ... inside a physics step)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  ///< game seconds one physics step covers
  int maxStepsPerFrame = 8;      ///< catch-up cap so a slow frame does not spiral
  double time = 0;               ///< game seconds since the world began
  double realTime = 0;           ///< real seconds since the world began
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace host
