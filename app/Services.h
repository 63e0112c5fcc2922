#pragma once
#include <memory>

#include "host/ads/AdSdk.h"
#include "host/core/Application.h"
#include "host/net/Web.h"

namespace host {
class World;
}

namespace app {

/// The web and ad backends of a run; they must outlive the world they are attached to.
struct Services {
  std::unique_ptr<host::WebClient> web;
  std::unique_ptr<host::AdNetworks> ads;
};

/// Gives the world its backends: the real web when `network` is set (else none), and on
/// android or ios the simulated ad networks (else none).
Services attachServices(host::World& world, host::Platform platform, bool network);

}  // namespace app
