#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class World;
}  // namespace host

/// Lays out the buttons along the top edge: the toolbar's row from the right end and, under its
/// right end, the time and history group's block of four columns. With a mouse, and on a touch
/// screen whose buttons are already big enough, they keep their 64-pixel size. On a phone they
/// grow to a finger's width (48 dp at the screen's density), the gaps between them keeping their
/// size; where the toolbar's row no longer fits across it wraps, its last buttons going under
/// its right end, and the group's block then stands beside them.
class ToolbarLayout : public host::BehaviourOf<ToolbarLayout> {
 public:
  /// In canvas pixels: a button, the gap between two and the margin along the screen's edges.
  static constexpr float kButton = 64, kGap = 8, kMargin = 12;
  /// The group's block is this many columns wide, and the toolbar wraps no narrower.
  static constexpr int kGroupColumns = 4;

  std::vector<host::Ref<host::Object>> tools;  ///< the toolbar's buttons, right to left
  /// The group's buttons, each with its column from the block's right end and its row under the
  /// toolbar (1 to 3); and the words under the block.
  std::vector<host::Ref<host::Object>> group;
  std::vector<int> groupColumn, groupRow;
  host::Ref<host::Object> words;
  /// The buttons an item in hand calls up (fire, detonate, switch), all in one spot at the right
  /// edge; on a phone they grow too, and go left of the group's last row.
  std::vector<host::Ref<host::Object>> actions;

  /// After arrange(): from the right edge to the leftmost button, and from the top edge to under
  /// the words, in canvas pixels.
  float reach = 580, depth = 332;
  /// A finger's width in dp on a touch screen; less only where the sky holds no more.
  float fingerDp = 48;

  void fields(host::Fields& f) override;

  /// A button's side in canvas pixels at the current screen: a finger's width on a touch screen.
  float buttonSize();
  /// The most buttons a row holds across the current screen, the toolbar's count at most.
  int mostColumns();
  /// Sets every button out at buttonSize(), at most `columns` to a row.
  void arrange(int columns);
  /// Where a picture of `size` (canvas pixels) hangs among the buttons as last arranged: its
  /// top-left corner from the screen's top-right corner. Under the toolbar's left end where the
  /// group leaves the room, under the wrapped toolbar's last buttons, else under the group's
  /// words, the band's depth then taking it in.
  host::Vec2 roomFor(host::Vec2 size);

 private:
  float canvasPixels();
  void place(const host::Ref<host::Object>& o, int column, int row, float size);
  void placeActions(float size);

  // As last arranged: the button's side, the columns the group's block starts at and spans to
  // the left, its first and last rows, and the toolbar's buttons in its last row.
  float size_ = kButton;
  int fromColumn_ = 0, widest_ = 8, firstRow_ = 1, lastRow_ = 3, tail_ = 0;
};
