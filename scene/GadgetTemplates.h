#pragma once
#include "host/core/World.h"

class display;

namespace scene {

/// Builds the gadgets that the action buttons switch, as inactive templates: the car ("car1"),
/// the magnet ("magnet1") and the lamp ("lampa1", its light as child 0). The lamp's pictures go
/// to `d.lampa`.
void buildGadgetTemplates(host::World& world, display& d);

}  // namespace scene
