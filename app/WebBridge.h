#pragma once

namespace host {
class World;
}

namespace app {

/// In the browser build, lets the page (a watcher, the browser test) ask the running game
/// through the scripted driver: `stickbox_run(script)` runs driver lines on the live world
/// between two frames and returns what they print; `stickbox_screen_point(point)` gives where a
/// driver point (`X Y` or `@PATH`) is on the screen, in the canvas's pixels. Elsewhere nothing.
void setWebWorld(host::World* world);

}  // namespace app
