#include "app/Services.h"

#ifdef __EMSCRIPTEN__
#include "host/net/FetchWeb.h"
#else
#include "host/net/CurlWeb.h"
#endif
#include "ads/SimulatedAds.h"
#include "host/core/World.h"

namespace app {

Services attachServices(host::World& world, host::Platform platform, bool network) {
  Services s;
#ifdef __EMSCRIPTEN__
  if (network) s.web = std::make_unique<host::FetchWeb>();
#else
  if (network) s.web = std::make_unique<host::CurlWeb>();
#endif
  // No advertising SDK is linked into a desktop build: a run playing a phone gets the
  // simulated networks, drawn by the game.
  if (platform == host::Platform::android || platform == host::Platform::ios)
    s.ads = std::make_unique<host::SimulatedAds>(world);
  world.setWeb(s.web.get());
  world.setAds(s.ads.get());
  return s;
}

}  // namespace app
