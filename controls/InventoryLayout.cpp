#include "controls/InventoryLayout.h"

#include <algorithm>
#include <cmath>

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
// The toggle's centre and the bin's left edge, from the tab strip's right end.
constexpr float kToggleBeside = 50, kBinBeside = 10, kBinWidth = 120, kBinTop = -100;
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
  const host::World& w = world();
  if (laidOut_ && w.screenWidth == laidOutWidth_ && w.screenHeight == laidOutHeight_ &&
      w.screenDpi == laidOutDpi_)
    return;
  laidOut_ = true;
  laidOutWidth_ = w.screenWidth;
  laidOutHeight_ = w.screenHeight;
  laidOutDpi_ = w.screenDpi;
  apply(choose());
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

InventoryLayout::Grid InventoryLayout::choose() {
  host::Platform p = world().app().platform;
  bool fingers = p == host::Platform::android || p == host::Platform::ios;
  if (!fingers) return Grid{};
  float finger = std::ceil(kFingerDp * world().pixelsPerDp());
  float scale = finger / slotPixels(Grid{});
  if (scale <= 1) return Grid{};
  for (bool apart : {true, false})
    for (bool underBand : {false, true})
      for (int columns = kColumns; columns <= kMostColumns; ++columns) {
        Grid g{scale, columns, apart, underBand};
        if (fits(g)) return g;
      }
  // No sky is big enough for slots a finger can hit: the finger comes first.
  return Grid{scale, kColumns, false, false};
}

int InventoryLayout::rowsOf(int page, const Grid& grid) const {
  std::vector<int> cells = cellsOf(slotPage, slotKind, page, grid.columns, grid.kindsApart);
  return cells.empty() ? 1 : cells.back() / grid.columns + 1;
}

float InventoryLayout::pageTop(int page, const Grid& grid) const {
  if (grid == Grid{}) return page == 0 ? kFirstPageTop : kTallPageTop;
  if (!grid.underBand) return kFirstPageTop + kUnderline;
  // The band's depth in the inventory's units: canvas pixels over the inventory's own scale.
  auto* own = object().get<host::UiRect>();
  float k = own && own->scale.x > 0 ? own->scale.x : 1;
  return bandDepth / k + kBorder;
}

float InventoryLayout::stripWidth(const Grid& grid) const {
  float standard = kColumns * kSlotStep + kBorder;
  if (grid.underBand) return standard;
  return std::max(standard, (grid.columns * kSlotStep + kBorder) * grid.scale);
}

// Every page inside the sky at the current screen and camera: above the strip over the ground,
// clear of the standing stickmen (beside them or above their heads), and beside the toolbar
// with the toggle and the bin, or under its band within the screen.
bool InventoryLayout::fits(const Grid& grid) {
  host::Camera* cam = world().mainCamera();
  if (!cam) return true;
  float u = unitPixels();
  float resting = cam->worldToScreen({0, restingTop}).y - kClearance;
  float standingX = cam->worldToScreen({standingFrom.x, 0}).x - kClearance;
  float heads = cam->worldToScreen({0, standingFrom.y}).y - kClearance;
  float width = static_cast<float>(world().screenWidth);
  float toolbarLeft = width - toolbarReach * canvasPixels() - kClearance;
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    float left = kPanelX * u, top = pageTop(page, grid) * u;
    float right = left + (grid.columns * kSlotStep + kBorder) * grid.scale * u;
    float bottom = top + (rowsOf(page, grid) * kSlotStep + kBorder) * grid.scale * u;
    if (bottom > resting || (right > standingX && bottom > heads)) return false;
    // Under the tabs, the toggle and the bin stand beside the strip, all of it left of the
    // toolbar; under the band the page has the screen's width.
    float besideStrip = (kPanelX + stripWidth(grid) + kBinBeside + kBinWidth) * u;
    if (grid.underBand ? right > width - kClearance : besideStrip > toolbarLeft) return false;
  }
  return true;
}

void InventoryLayout::placeSlots(int page, const Grid& grid) {
  host::UiRect* rect = page < static_cast<int>(pages.size()) ? rectOf(pages[page]) : nullptr;
  if (!rect) return;
  host::Vec2 size{grid.columns * kSlotStep + kBorder, rowsOf(page, grid) * kSlotStep + kBorder};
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
      slot->anchoredPosition = {kBorder + kSlot / 2 + col * kSlotStep - size.x / 2,
                                -(kBorder + kSlot / 2 + row * kSlotStep) + size.y / 2};
  }
}

// The tab strip spans the pages under it, the toggle and the bin stand beside it, and the
// house ad gives the inventory the room beside it where the pages are wide.
void InventoryLayout::placeAround(const Grid& grid) {
  float strip = stripWidth(grid);
  for (auto* r : {rectOf(tabStrip), rectOf(headerStrip), rectOf(tabLine)})
    if (r) r->size.x = strip;
  if (host::UiRect* t = rectOf(toggle)) t->anchoredPosition.x = kPanelX + strip + kToggleBeside;
  binBeside = {kPanelX + strip + kBinBeside, kBinTop};
  binBesideEveryPage = !(grid == Grid{});
  if (host::UiRect* ad = rectOf(houseAd)) {
    bool aside = grid == Grid{};
    ad->anchorMin = ad->anchorMax = aside ? host::Vec2{0, 1} : host::Vec2{1, 1};
    ad->anchoredPosition = aside ? houseAdBeside : houseAdUnderToolbar;
  }
}

void InventoryLayout::apply(const Grid& grid) {
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) placeSlots(page, grid);
  placeAround(grid);
  display* d = display::find(world());
  if (d && d->inventoryIsEnabled)
    if (cameraButton* b = panelButton.get()) b->placePanel(d->invPage);
}
