#pragma once
#include <cstdint>

namespace host {

/// The player's speeds, slowest first: pause, slow, normal, fast, faster.
inline constexpr float kPlayerSpeeds[] = {0, 0.25f, 1, 2, 4};

/// The world's clock. Game time is real frame time × timeScale × playerSpeed.
struct Time {
  float deltaTime = 0;          ///< game seconds of this frame (0.02 × ... inside a physics step)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  ///< game seconds one physics step covers
  /// Most physics steps of game time one frame counts for at normal speed (fast speeds raise
  /// it): below 25 frames a second the game plays slower instead of catching up.
  int maxStepsPerFrame = 2;
  /// The player's own speed on top of the game's timeScale: 0 pauses, 0.25 slow, 2 and 4 fast.
  /// Fast speeds take more physics steps per frame, never longer ones.
  float playerSpeed = 1;
  /// Set when the world lowered a fast playerSpeed one notch because the machine fell behind;
  /// whoever shows the speed clears it.
  bool speedLowered = false;
  double time = 0;      ///< game seconds since the world began
  double realTime = 0;  ///< real seconds since the world began
  /// Game seconds the physics has reached: inside a step, where that step starts. It trails
  /// `time` by the part of a step not yet taken.
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace host
