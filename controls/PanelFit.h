#pragma once
#include <vector>

#include "controls/FingerFit.h"
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}  // namespace host

/// Sets a dialog out for the screen while it is shown. With a mouse, and on a touch screen whose
/// buttons are already a finger's width, it stays as built. On a phone it takes the first way of
/// setting it out (as built, then the others in order) whose buttons, grown to a finger's width
/// (48 dp), leave the whole dialog on the screen, and grows it so; a close button at a corner of
/// the screen grows too, the dialog keeping clear of the strip beside it (along the right edge or
/// the top). Where no way fits, the one whose buttons come nearest a finger's width is taken, as
/// big as the screen holds. Laid out again whenever the screen's size or density changes.
/// The grown box is anchored in the middle of a parent as big as the screen.
class PanelFit : public host::BehaviourOf<PanelFit> {
 public:
  /// Another way of setting the box out, in reference pixels: its size and, for each of `parts`,
  /// its place, its size and the size of its words (0 keeps them).
  struct Arrangement {
    host::Vec2 size;
    std::vector<host::Vec2> at, sizes;
    std::vector<float> fonts;
  };

  host::Ref<host::Object> box;     ///< what grows: the dialog, or a box inside it; else this one
  host::Ref<host::Object> corner;  ///< the close button at a corner of the screen, if any
  std::vector<host::Ref<host::Object>> parts;
  std::vector<Arrangement> arrangements;
  /// Kept free along the screen's edges, in canvas pixels.
  float margin = 12;

  /// As last laid out: the way taken (-1 as built) and the box's growth.
  int taken = -1;
  float grown = 1;

  void fields(host::Fields& f) override;
  void onEnable() override;
  void update() override;
  /// Sets the dialog out for the current screen.
  void layOut();

 private:
  host::Object* boxObject();
  void keepBuilt();
  void restoreBuilt();
  float smallestButton(int way);
  host::Vec2 sizeOf(int way);
  void apply(int way, float growth, host::Vec2 room, host::Vec2 offset);
  host::Vec2 growCorner();

  std::vector<finger::BuiltRect> built_;  ///< the box, the corner and the parts as built
  finger::GrownWords words_;
  finger::ScreenMark screen_;
};
