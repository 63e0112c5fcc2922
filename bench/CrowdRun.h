#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "bench/Crowd.h"

namespace bench {

struct CrowdRunOptions {
  int stickmen = 100;
  CrowdScene scene = CrowdScene::line;
  int frames = 500;        ///< measured frames of 0.02 s, the game's physics rate
  int settleFrames = 200;  ///< after the crowd is in and before both worlds are measured
  int drawnFrames = 60;    ///< frames drawn offscreen after the measured ones
  uint64_t seed = 1;
};

/// Lets the crowd settle, copies its Box2D world, runs the game loop and bare Box2D on the copy
/// with the same pushes, then draws frames offscreen, and reports the figures as JSON.
nlohmann::ordered_json runCrowd(const CrowdRunOptions& options);

/// A settled standing line of `stickmen`, left alone: what a frame costs while resting bodies
/// sleep, against the same crowd kept awake.
nlohmann::ordered_json runSleepingCrowd(int stickmen, uint64_t seed);

/// The default scene as it starts, drawn offscreen at a camera size, with its background shown
/// or hidden: what a frame of drawing costs.
nlohmann::ordered_json runView(float cameraSize, bool background, int frames, uint64_t seed);

/// Resident memory of this process in kilobytes.
double residentKb();

// One measured frame of each world. Kept out of line, so that an instruction count under
// callgrind (--toggle-collect=bench::gameFrame* and bench::bareStep*) can tell them apart.
void gameFrame(host::World& world, float dt);
class BareWorld;
void bareStep(BareWorld& bare, float dt);

}  // namespace bench
