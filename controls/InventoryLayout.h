#pragma once
#include <optional>
#include <vector>

#include "controls/FingerFit.h"
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}

class cameraButton;
class ToolbarLayout;

/// Lays the inventory's pages out for the screen they are on. With a mouse, and on a touch
/// screen whose slots are already big enough, every page has five columns and each kind of item
/// starts a row of its own. On a phone the slots, the page tabs, the toggle, the bin and the
/// house ad grow until they are a finger's width (48 dp at the screen's density) and the pages
/// take more columns, hang under the toolbar instead of the tabs, let the kinds share rows, or
/// the whole inventory hangs under the toolbar, whichever first keeps them in the sky: clear of
/// the ground where things come to rest and of the stickmen standing at start. The toolbar
/// wraps where the pages want the room beside it. Laid out again whenever the screen's size or
/// density changes.
class InventoryLayout : public host::BehaviourOf<InventoryLayout> {
 public:
  /// Page measures, in units of the inventory: a slot, the distance between slots, the border.
  static constexpr float kSlot = 100, kSlotStep = 110, kBorder = 10;
  /// Slots stand closer where a finger's width leaves the sky too small for the usual gaps.
  static constexpr float kCloseStep = 104;
  static constexpr int kColumns = 5;
  static constexpr float kPanelX = 20, kFirstPageTop = 70, kTallPageTop = 135;
  /// The smallest target a finger hits surely, in dp; the buttons round the pages shrink
  /// towards the least where the sky is too small for them, the slots never.
  static constexpr float kFingerDp = 48, kLeastDp = 32;

  /// Where the pages hang and how their slots are set out.
  struct Grid {
    float scale = 1;  ///< of the pages and their slots
    int columns = kColumns;
    bool kindsApart = true;  ///< each kind starts a row
    bool underBand = false;  ///< under the toolbar's band rather than under the tabs
    bool lowered = false;    ///< the tabs, the toggle and the bin too hang under the band
    float step = kSlotStep;  ///< from a slot to the next, before the scale
    bool operator==(const Grid&) const = default;
  };

  std::vector<host::Ref<host::Object>> pages;  ///< pages 1, 2 and 3
  /// Every slot of the pages, in order, with its page (0 to 2) and its kind's number there.
  std::vector<host::Ref<host::Object>> slots;
  std::vector<int> slotPage, slotKind;
  host::Ref<host::Object> tabStrip, headerStrip, tabLine, toggle, bin, houseAd;
  /// The toolbar's layout: on a phone the toolbar wraps to fewer columns where the pages want
  /// the room beside it.
  host::Ref<ToolbarLayout> toolbar;
  /// The toggle's button, whose panel placing puts the bin where the open page wants it.
  host::Ref<cameraButton> panelButton;
  /// The house ad's anchored position beside the inventory (from the top-left corner) and under
  /// the toolbar's left end (from the top-right corner), in canvas pixels.
  host::Vec2 houseAdBeside, houseAdUnderToolbar;
  /// From the right edge to the toolbar's left end, and from the top edge to under the time
  /// group and its words, in canvas pixels.
  float toolbarReach = 580, bandDepth = 332;
  /// In the world: the left edge and head height of the stickmen standing at start, and the
  /// top of the strip over the ground where things come to rest.
  host::Vec2 standingFrom{-3.3f, -0.6f};
  float restingTop = -2.5f;

  /// Where the bin stands beside the pages, and whether page 1 wants it there too (the rules
  /// put it under page 1 otherwise); kept up to date for the panel buttons.
  host::Vec2 binBeside{kPanelX + kColumns * kSlotStep + kBorder + 10, -100};
  bool binBesideEveryPage = false;

  void fields(host::Fields& f) override;
  void update() override;

  /// The grid this screen wants (none where no grid keeps to the sky), and the placing of
  /// everything by it.
  std::optional<Grid> choose();
  void apply(const Grid& grid);

 private:
  /// Slots' screen size in pixels for the grid, at the current screen.
  float slotPixels(const Grid& grid);
  /// How much a control of `side` screen pixels grows to be `dp` wide; 1 with a mouse.
  float fingerGrowth(float side, float dp);
  /// The slots', the tabs', the toggle's and the bin's growth.
  float fingerScale();
  float tabScale();
  float toggleScale();
  float binScale();
  Grid fallback();
  float canvasPixels();
  float unitPixels();
  /// Screen pixels from the top edge to the inventory's top.
  float drop(const Grid& grid) const;
  int rowsOf(int page, const Grid& grid) const;
  float pageTop(int page, const Grid& grid);
  float stripWidth(const Grid& grid);
  /// What stands beside the tab strip: the toggle over the bin, in the inventory's units.
  float besideWidth();
  float binTop();
  bool fits(const Grid& grid);
  void placeSlots(int page, const Grid& grid);
  void placeAround(const Grid& grid);
  void placeHouseAd(const Grid& grid);
  void arrangeToolbar(int columns);

  float houseAdScale_ = 1;      ///< the house ad's growth for a finger
  float buttonDp_ = kFingerDp;  ///< the tabs', the toggle's, the bin's and the ad's target
  finger::ScreenMark screen_;
};
