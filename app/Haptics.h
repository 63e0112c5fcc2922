#pragma once

namespace host {
class World;
}

namespace app {

/// Lets the game shake the device: the first haptic device SDL finds that can rumble (a phone's
/// vibrator, a gamepad) becomes the world's vibrator. Without one, vibrating does nothing.
void attachHaptics(host::World& world);

}  // namespace app
