#pragma once

namespace host {
class Object;
}
class display;

/// Ropes between grabbable objects: a tap in tie mode picks the two ends, a tap in cut mode
/// removes every rope at the tapped object, and the upkeep redraws the lines each frame and
/// drops ropes that lost an end. A rope is entry i of display.ropeList (its first end, which
/// carries the distance joint and the line) and display.ropeList2 (its second end).
class RopeTool {
 public:
  static constexpr float kLineWidth = 0.05f;
  static constexpr int kLineOrder = 50;

  /// A press on a grabbable object, after it has been grabbed.
  static void tap(display& d, host::Object* pressed);
  /// Once per frame, from the world controller.
  static void upkeep(display& d);

 private:
  static void tie(display& d, host::Object* pressed);
  static void cut(display& d, host::Object* pressed);
  static void makeRope(display& d, host::Object* first, host::Object* second);
  static void removeRopePieces(host::Object* first, host::Object* second);
};
