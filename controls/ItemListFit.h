#pragma once
#include <vector>

#include "controls/FingerFit.h"

class ItemList;

/// Sets the item list out for a phone: the slots, the tabs, the search field and the X grow to a
/// finger's width (48 dp), the tabs and the search along the top edge left of the X (or the tabs
/// on a line of their own under it where the screen is narrow), and the list under them, as wide
/// as the screen with as many columns as it holds; its rows of a category may share lines, and a
/// long one goes on over the next. With a mouse, and where everything is a finger's width
/// already, the list stands as built.
class ItemListFit {
 public:
  /// Where the list's cells go: its columns, its size and its rows sharing lines, before its
  /// growth, in reference pixels.
  struct Area {
    int columns = 10;
    float width = 0, height = 0;
    bool shareLines = false;
  };

  /// Sets the list, its header, its lines and its X out for the current screen.
  Area fit(ItemList& list);

 private:
  void keep(ItemList& list);
  void restore(ItemList& list);
  /// Lays the search and the tabs out `high` reference pixels high under the screen's top edge;
  /// returns how far down they reach.
  float placeHeader(ItemList& list, float high, host::Vec2 screen, host::Vec2 corner);

  bool kept_ = false;
  finger::BuiltRect list_, close_, field_;
  std::vector<finger::BuiltRect> tabs_, lines_;
  finger::GrownWords listWords_, headerWords_;
};
