#pragma once

/// The reload timer both ad controllers run each frame after a show: true once more than 2 s
/// of game time have passed, when the next ad should be asked for (the timer is then cleared).
inline bool adReloadDue(bool& loadGo, float& loadTimer, float frameSeconds) {
  if (!loadGo) return false;
  loadTimer += frameSeconds;
  if (loadTimer <= 2.0f) return false;
  loadTimer = 0;
  loadGo = false;
  return true;
}
