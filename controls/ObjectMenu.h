#pragma once
#include "controls/MenuGesture.h"
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class Text;
}  // namespace host

class display;

/// The menu on any grabbable object: a right click on it, or a double tap (not in rope mode),
/// opens a row of buttons beside it (Delete, Freeze, Duplicate, Limp). Opening it takes nothing
/// from the finger: every press stays the press it is, and a press anywhere but on the row
/// closes it. Each action is one undo step.
class ObjectMenu : public host::BehaviourOf<ObjectMenu> {
 public:
  host::Ref<host::Object> row;  ///< the buttons, shown while the menu is open
  host::Ref<host::Object> deleteButton, freezeButton, duplicateButton, limpButton;
  host::Ref<host::Text> freezeLabel;  ///< says "Freeze", or "Release" on a frozen thing
  host::Ref<host::Object> pinTemplate;
  host::Ref<host::Object> target;  ///< the grabbable object the open menu acts on
  /// Where a duplicate may stand (world units).
  host::Vec2 areaMin{-25, -5.7f}, areaMax{25, 17.7f};
  /// Reference pixels between the pointer and the row.
  float lift = 60;

  void fields(host::Fields& f) override;
  void update() override;

  bool isOpen() const;
  void open(host::Object& grabbable, host::Vec2 screen);
  void close();

  void onMenuDelete();
  void onMenuFreeze();
  void onMenuDuplicate();
  void onMenuLimp();

 private:
  MenuGesture::Frame frameOf(display* d);
  bool onRow(host::Vec2 screen) const;
  void layOut(host::Vec2 screen);
  /// The target, with the menu closed; null when it is gone.
  host::Object* takeTarget();

  MenuGesture gesture_;
};
