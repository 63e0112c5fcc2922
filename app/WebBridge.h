#pragma once

namespace host {
class World;
}

namespace app {

/// In the browser build, lets the page (a watcher, the browser test) ask the running game
/// through the scripted driver: `stickbox_run(script)` runs driver lines on the live world
/// between two frames and returns what they print; `stickbox_screen_point(point)` gives where a
/// driver point (`X Y` or `@PATH`) is on the screen, in the canvas's pixels. Elsewhere nothing.
/// Scene links there are the page's: `stickbox_link_made(length)` says how long the link it
/// put in the address and on the clipboard is (past the longest, the scene is downloaded as a
/// file instead), `stickbox_open_snapshot(bytes, size)` brings back the snapshot a link held,
/// checked as any, and `stickbox_link_refused(reason)` says why a link opened nothing.
void setWebWorld(host::World* world);

}  // namespace app
