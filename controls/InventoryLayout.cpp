#include "controls/InventoryLayout.h"

#include <algorithm>
#include <cmath>

#include "controls/FingerFit.h"
#include "controls/ToolbarLayout.h"
#include "controls/cameraButton.h"
#include "director/display.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(InventoryLayout);

namespace {
// The most columns a page takes; past this a page is wider than any phone's sky.
constexpr int kMostColumns = 12;
// Room kept between the pages and what they must not cover, in screen pixels.
constexpr float kClearance = 8;
// Beside the tab strip's right end: the toggle's top and side, then the bin under it.
constexpr float kBinBeside = 10, kToggleTop = 5, kToggle = 80, kToggleGap = 15;
constexpr float kBinWidth = 120, kBinHeight = 140;
// A page tab's side, the tab strip's depth, and the strip's room for the tabs and the page's
// title; the house ad's picture's depth in canvas pixels.
constexpr float kTab = 56, kStripDepth = 70, kTabsSpan = 338, kHouseAdPicture = 96;
// The tab strip's underline reaches this far past page 1's top.
constexpr float kUnderline = 2;

host::UiRect* rectOf(const host::Ref<host::Object>& o) {
  return o ? o->get<host::UiRect>() : nullptr;
}

// The cell of each of the page's slots, in order; a kind starts a new row when kept apart.
std::vector<int> cellsOf(const std::vector<int>& slotPage, const std::vector<int>& slotKind,
                         int page, int columns, bool kindsApart) {
  std::vector<int> cells;
  int cell = 0, lastKind = -1;
  for (size_t i = 0; i < slotPage.size() && i < slotKind.size(); ++i) {
    if (slotPage[i] != page) continue;
    if (kindsApart && lastKind >= 0 && slotKind[i] != lastKind && cell % columns != 0)
      cell += columns - cell % columns;
    lastKind = slotKind[i];
    cells.push_back(cell++);
  }
  return cells;
}
}  // namespace

void InventoryLayout::fields(host::Fields& f) {
  f("pages", pages);
  f("slots", slots);
  f("slotPage", slotPage);
  f("slotKind", slotKind);
  f("tabStrip", tabStrip);
  f("headerStrip", headerStrip);
  f("tabLine", tabLine);
  f("toggle", toggle);
  f("bin", bin);
  f("houseAd", houseAd);
  f("toolbar", toolbar);
  f("panelButton", panelButton);
  f("houseAdBeside", houseAdBeside);
  f("houseAdUnderToolbar", houseAdUnderToolbar);
  f("toolbarReach", toolbarReach, host::Range::between(0, 1e5));
  f("bandDepth", bandDepth, host::Range::between(0, 1e5));
  f("standingFrom", standingFrom);
  f("restingTop", restingTop);
  f("binBeside", binBeside);
  f("binBesideEveryPage", binBesideEveryPage);
}

void InventoryLayout::update() {
  if (!screen_.changed(world())) return;
  ToolbarLayout* bar = toolbar.get();
  if (!bar) {
    apply(choose().value_or(fallback()));
    return;
  }
  // The toolbar keeps its row where the pages fit beside it, else wraps a column at a time;
  // where no wrapping makes the room, the buttons shrink towards the least a finger hits.
  for (float dp = kFingerDp; dp >= kLeastDp; dp -= 2) {
    buttonDp_ = bar->fingerDp = dp;
    for (int columns = bar->mostColumns(); columns >= ToolbarLayout::kGroupColumns; --columns) {
      arrangeToolbar(columns);
      if (std::optional<Grid> grid = choose()) {
        apply(*grid);
        return;
      }
    }
  }
  buttonDp_ = bar->fingerDp = kFingerDp;
  arrangeToolbar(bar->mostColumns());
  apply(fallback());
}

// The toolbar's buttons, and the house ad's place among them at its finger's size.
void InventoryLayout::arrangeToolbar(int columns) {
  ToolbarLayout* bar = toolbar.get();
  bar->arrange(columns);
  host::UiRect* ad = rectOf(houseAd);
  if (ad) {
    float cp = canvasPixels();
    houseAdScale_ = fingerGrowth(kHouseAdPicture * cp, buttonDp_);
    houseAdUnderToolbar = bar->roomFor(ad->size * houseAdScale_);
  }
  toolbarReach = bar->reach;
  bandDepth = bar->depth;
}

// Screen pixels per canvas pixel; per unit of the inventory, times the inventory's own scale.
float InventoryLayout::canvasPixels() {
  host::Object* parent = object().parent();
  auto* canvas = parent ? parent->get<host::Canvas>() : nullptr;
  return canvas ? canvas->scaleFactor(world()) : 1;
}

float InventoryLayout::unitPixels() {
  auto* own = object().get<host::UiRect>();
  return canvasPixels() * (own ? own->scale.x : 1);
}

float InventoryLayout::slotPixels(const Grid& grid) { return kSlot * grid.scale * unitPixels(); }

float InventoryLayout::fingerGrowth(float side, float dp) {
  return finger::growth(world(), side, dp);
}

float InventoryLayout::fingerScale() { return fingerGrowth(slotPixels(Grid{}), kFingerDp); }
float InventoryLayout::tabScale() { return fingerGrowth(kTab * unitPixels(), buttonDp_); }
float InventoryLayout::toggleScale() { return fingerGrowth(kToggle * unitPixels(), buttonDp_); }
float InventoryLayout::binScale() { return fingerGrowth(kBinWidth * unitPixels(), buttonDp_); }

// No sky is big enough for slots a finger can hit: the finger comes first.
InventoryLayout::Grid InventoryLayout::fallback() {
  float scale = fingerScale();
  return scale > 1 || tabScale() > 1 ? Grid{scale, kColumns, false, false, true} : Grid{};
}

std::optional<InventoryLayout::Grid> InventoryLayout::choose() {
  float scale = fingerScale();
  if (scale <= 1 && tabScale() <= 1 && toggleScale() <= 1 && binScale() <= 1) return Grid{};
  for (float step : {kSlotStep, kCloseStep})
    for (bool apart : {true, false})
      for (int hang = 0; hang < 3; ++hang)
        for (int columns = kColumns; columns <= kMostColumns; ++columns) {
          Grid g{scale, columns, apart, hang == 1, hang == 2, step};
          if (fits(g)) return g;
        }
  return std::nullopt;
}

int InventoryLayout::rowsOf(int page, const Grid& grid) const {
  std::vector<int> cells = cellsOf(slotPage, slotKind, page, grid.columns, grid.kindsApart);
  return cells.empty() ? 1 : cells.back() / grid.columns + 1;
}

float InventoryLayout::drop(const Grid& grid) const { return grid.lowered ? bandDepth : 0; }

float InventoryLayout::pageTop(int page, const Grid& grid) {
  if (grid == Grid{}) return page == 0 ? kFirstPageTop : kTallPageTop;
  // Under the tabs: under their strip and its underline, both grown for a finger.
  if (!grid.underBand) return kFirstPageTop + kUnderline + kStripDepth * (tabScale() - 1);
  // The band's depth in the inventory's units: canvas pixels over the inventory's own scale.
  auto* own = object().get<host::UiRect>();
  float k = own && own->scale.x > 0 ? own->scale.x : 1;
  return bandDepth / k + kBorder;
}

float InventoryLayout::stripWidth(const Grid& grid) {
  float standard = kColumns * kSlotStep + kBorder;
  float pages = grid.underBand ? standard : (grid.columns * grid.step + kBorder) * grid.scale;
  return std::max({standard, pages, kTabsSpan * tabScale()});
}

float InventoryLayout::besideWidth() {
  return kBinBeside + std::max(kToggle * toggleScale(), kBinWidth * binScale());
}

float InventoryLayout::binTop() { return kToggleTop + kToggle * toggleScale() + kToggleGap; }

// Every page inside the sky at the current screen and camera: above the strip over the ground,
// clear of the standing stickmen (beside them or above their heads), and beside the toolbar
// with the tabs, the toggle and the bin, or under its band within the screen.
bool InventoryLayout::fits(const Grid& grid) {
  host::Camera* cam = world().mainCamera();
  if (!cam) return true;
  float u = unitPixels(), down = drop(grid);
  float resting = cam->worldToScreen({0, restingTop}).y - kClearance;
  float standingX = cam->worldToScreen({standingFrom.x, 0}).x - kClearance;
  float heads = cam->worldToScreen({0, standingFrom.y}).y - kClearance;
  float width = static_cast<float>(world().screenWidth);
  float toolbarLeft = width - toolbarReach * canvasPixels() - kClearance;
  auto inSky = [&](float right, float bottom) {
    return bottom <= resting && !(right > standingX && bottom > heads);
  };
  // The tabs, the toggle and the bin beside them: left of the toolbar, or under its band.
  float besideStrip = (kPanelX + stripWidth(grid) + besideWidth()) * u;
  float binBottom = down + (binTop() + kBinHeight * binScale()) * u;
  if (besideStrip > (grid.lowered ? width - kClearance : toolbarLeft) ||
      !inSky(besideStrip, binBottom))
    return false;
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    float left = kPanelX * u, top = down + pageTop(page, grid) * u;
    float right = left + (grid.columns * grid.step + kBorder) * grid.scale * u;
    float bottom = top + (rowsOf(page, grid) * grid.step + kBorder) * grid.scale * u;
    if (!inSky(right, bottom) || right > width - kClearance) return false;
  }
  return true;
}

void InventoryLayout::placeSlots(int page, const Grid& grid) {
  host::UiRect* rect = page < static_cast<int>(pages.size()) ? rectOf(pages[page]) : nullptr;
  if (!rect) return;
  host::Vec2 size{grid.columns * grid.step + kBorder, rowsOf(page, grid) * grid.step + kBorder};
  rect->size = size;
  rect->scale = {grid.scale, grid.scale};
  rect->anchoredPosition = {kPanelX, -pageTop(page, grid)};
  std::vector<int> cells = cellsOf(slotPage, slotKind, page, grid.columns, grid.kindsApart);
  size_t next = 0;
  for (size_t i = 0; i < slots.size() && i < slotPage.size(); ++i) {
    if (slotPage[i] != page || next >= cells.size()) continue;
    float col = static_cast<float>(cells[next] % grid.columns);
    float row = static_cast<float>(cells[next] / grid.columns);
    ++next;
    if (host::UiRect* slot = rectOf(slots[i]))
      slot->anchoredPosition = {kBorder + kSlot / 2 + col * grid.step - size.x / 2,
                                -(kBorder + kSlot / 2 + row * grid.step) + size.y / 2};
  }
}

// The tab strip spans the pages under it, the toggle and the bin stand beside it, all grown for
// a finger, and the house ad gives the inventory the room beside it where the pages are wide.
void InventoryLayout::placeAround(const Grid& grid) {
  float strip = stripWidth(grid), tabs = tabScale(), flip = 1;
  if (host::UiRect* r = rectOf(tabStrip)) {
    r->scale = {tabs, tabs};
    r->size.x = strip / tabs;
  }
  if (host::UiRect* r = rectOf(headerStrip)) r->size.x = strip;
  if (host::UiRect* r = rectOf(tabLine)) r->size.x = strip / tabs;
  float toggleGrowth = toggleScale(), binGrowth = binScale();
  if (host::UiRect* t = rectOf(toggle)) {
    flip = t->scale.y < 0 ? -1 : 1;  // turned over while the panel is closed
    t->scale = {toggleGrowth, flip * toggleGrowth};
    t->anchoredPosition = {kPanelX + strip + kBinBeside + kToggle * toggleGrowth / 2,
                           -(kToggleTop + kToggle * toggleGrowth / 2)};
  }
  if (host::UiRect* b = rectOf(bin)) b->scale = {binGrowth, binGrowth};
  binBeside = {kPanelX + strip + kBinBeside, -binTop()};
  binBesideEveryPage = !(grid == Grid{});
  if (host::UiRect* area = object().get<host::UiRect>()) area->anchoredPosition.y = -drop(grid);
  placeHouseAd(grid);
}

void InventoryLayout::placeHouseAd(const Grid& grid) {
  host::UiRect* ad = rectOf(houseAd);
  if (!ad) return;
  bool aside = grid == Grid{} && houseAdScale_ <= 1;
  ad->anchorMin = ad->anchorMax = aside ? host::Vec2{0, 1} : host::Vec2{1, 1};
  ad->anchoredPosition = aside ? houseAdBeside : houseAdUnderToolbar;
  ad->scale = {houseAdScale_, houseAdScale_};
}

void InventoryLayout::apply(const Grid& grid) {
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) placeSlots(page, grid);
  placeAround(grid);
  display* d = display::find(world());
  if (d && d->inventoryIsEnabled)
    if (cameraButton* b = panelButton.get()) b->placePanel(d->invPage);
}
