#pragma once
#include "host/core/Vec.h"

namespace host {
class Object;
class World;
}  // namespace host

namespace scene {

/// A live copy of a template (or of anything in play) with its centre at a world point, turned
/// `angle` degrees, at the template's own depth: how the driver's spawn, the benchmarks and the
/// tests put things in play. Null when there is no template.
host::Object* spawnCopy(host::World& world, host::Object* template_, host::Vec2 at,
                        float angle = 0);

}  // namespace scene
