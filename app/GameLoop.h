#pragma once
#include <cstdint>

#include "app/DebugOverlay.h"
#include "app/save/PlayerSettingsFile.h"
#include "host/render/SdlRenderer.h"
#include "host/ui/SdlEvents.h"

struct SDL_Window;
struct SDL_Renderer;

namespace host {
class World;
}

namespace app {

/// The real frame loop on a window: events, one world frame of the measured real time, drawing,
/// and pacing to the target frame rate (on top of vsync). One iterate() per frame, so platforms
/// that own the loop themselves can call it.
class GameLoop {
 public:
  /// A `dpi` above 0 stands for the screen's density in place of what the display reports.
  GameLoop(host::World& world, SDL_Window* window, SDL_Renderer* renderer, float dpi = 0);
  /// Runs one frame; false once the player has asked to quit.
  bool iterate();

 private:
  void syncScreenSize();
  void pace(uint64_t frameStart);
  void syncTextInput();
  PlayerSettingsKeeper settings_;

  host::World& world_;
  SDL_Window* window_;
  int displayRate_ = 60;  ///< frames per second of the window's display
  float fixedDpi_ = 0;    ///< the density asked for on the command line, or 0
  host::SdlEvents events_;
  host::SdlRenderer renderer_;
  DebugOverlay overlay_;
  uint64_t lastCounter_ = 0;
};

}  // namespace app
