/*
 * Fits the item list and its header to the screen and tells the list how to set out its cells. The
 * first call that finds the X measures the rectangles as built; later calls put those measures
 * back first, so growth never adds up. Where a control is smaller than a finger, the header is
 * laid first, since its depth decides the room left for the list. The list is then scaled whole,
 * so the returned area is in units before that scale.
 */
#include "controls/ItemListFit.h"

#include <algorithm>

#include "controls/ItemList.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace {
// Canvas pixels: kept free along the screen's edges, and between the header's controls.
constexpr float kMargin = 12, kGap = 8;
// The tabs and the search grow wider less than they grow high: their words still fit, and the
// tabs share a line with the search on a phone lying down.
constexpr float kWidening = 0.7f;

host::UiRect* rectOf(const host::Ref<host::Object>& o) {
  return o ? o->get<host::UiRect>() : nullptr;
}

// The field is taken to be the parent of the search text, so the text must stay its direct child.
host::Object* fieldOf(ItemList& list) {
  host::Text* text = list.searchText.get();
  host::Object* label = text ? &text->object() : nullptr;
  return label ? label->parent() : nullptr;
}

// A control of the header hung from the top-left corner at `left` and `top`, `width` wide and
// `high` high, its own rectangle grown to that.
void hang(host::UiRect& r, const finger::BuiltRect& built, float left, float top, float width,
          float high) {
  r.scale = {width / built.size.x, high / built.size.y};
  // The position is that of the middle, with y negative downwards: 200 by 60 at left 12, top 12
  // lands at (112, -42).
  r.anchoredPosition = {left + width / 2, -(top + high / 2)};
}
}  // namespace

void ItemListFit::keep(ItemList& list) {
  kept_ = true;
  if (host::UiRect* r = list.object().get<host::UiRect>()) list_ = finger::BuiltRect::of(*r);
  if (host::UiRect* r = rectOf(list.closeButton)) close_ = finger::BuiltRect::of(*r);
  if (host::Object* field = fieldOf(list))
    if (host::UiRect* r = field->get<host::UiRect>()) field_ = finger::BuiltRect::of(*r);
  for (auto& [tab, category] : list.tabs)
    if (host::UiRect* r = rectOf(tab)) tabs_.push_back(finger::BuiltRect::of(*r));
  for (auto& line : list.lines)
    if (host::UiRect* r = rectOf(line)) lines_.push_back(finger::BuiltRect::of(*r));
  listWords_.keep(&list.object());
  headerWords_.keep(list.header.get());
}

void ItemListFit::restore(ItemList& list) {
  if (host::UiRect* r = list.object().get<host::UiRect>()) list_.restore(*r);
  if (host::UiRect* r = rectOf(list.closeButton)) close_.restore(*r);
  if (host::Object* field = fieldOf(list))
    if (host::UiRect* r = field->get<host::UiRect>()) field_.restore(*r);
  for (size_t i = 0; i < list.tabs.size() && i < tabs_.size(); ++i)
    if (host::UiRect* r = rectOf(list.tabs[i].first)) tabs_[i].restore(*r);
  for (size_t i = 0; i < list.lines.size() && i < lines_.size(); ++i)
    if (host::UiRect* r = rectOf(list.lines[i])) lines_[i].restore(*r);
  listWords_.restore();
  headerWords_.restore();
}

ItemListFit::Area ItemListFit::fit(ItemList& list) {
  Area area{list.columns, list.width, list.height, false};
  // The list is whole once its X is there, the last of it built.
  if (!list.closeButton) return area;
  if (!kept_) keep(list);
  // Comes before the early return below, so a screen that no longer needs growth gets the built
  // layout back.
  restore(list);
  host::World& world = list.world();
  auto* canvas = list.object().getInParents<host::Canvas>();
  float cp = canvas ? canvas->scaleFactor(world) : 1;
  // In canvas pixels, like the built sizes: 144 screen pixels at a canvas scale of 1.5 make 96.
  float finger = finger::pixels(world) / cp;
  bool small = finger > list.slotSize || finger > field_.size.y || finger > close_.size.y;
  // placeHeader reads the first tab and divides by their number, so it must not run without tabs.
  if (!small || tabs_.empty()) return area;
  host::Vec2 screen{world.screenWidth / cp, world.screenHeight / cp};
  host::Vec2 corner;
  if (host::UiRect* r = rectOf(list.closeButton))
    corner = finger::growAtCorner(*r, close_, std::max(1.0f, finger / close_.size.y), kMargin);
  float top = placeHeader(list, std::max(field_.size.y, finger), screen, corner) + kGap;
  float growth = std::max(1.0f, finger / list.slotSize);
  // A finger of 96 on slots of 80 gives a growth of 1.2; a screen 1224 wide then leaves 1200 / 1.2
  // = 1000, room for 10 columns at a step of 96.
  area.width = (screen.x - 2 * kMargin) / growth;
  area.height = (screen.y - top - kGap - kMargin) / growth;
  area.columns = std::max(1, static_cast<int>(area.width / list.step));
  area.shareLines = true;
  if (host::UiRect* r = list.object().get<host::UiRect>()) {
    r->size = {area.width, area.height};
    r->scale = {growth, growth};
    r->anchoredPosition = {0, screen.y / 2 - top - area.height * growth / 2};
  }
  // The lines above and under the list.
  float edges[] = {screen.y / 2 - top + 2, screen.y / 2 - top - area.height * growth - 4};
  for (size_t i = 0; i < list.lines.size() && i < 2; ++i)
    if (host::UiRect* r = rectOf(list.lines[i])) {
      r->anchoredPosition = {0, edges[i]};
      r->size.x = area.width * growth;
    }
  listWords_.grow(growth);
  return area;
}

float ItemListFit::placeHeader(ItemList& list, float high, host::Vec2 screen, host::Vec2 corner) {
  // A field 50 high grown to 100 widens by only 0.7 * 2 = 1.4.
  float widen = std::max(1.0f, kWidening * high / field_.size.y);
  float fieldWidth = field_.size.x * widen, tabWidth = tabs_[0].size.x * widen;
  float tabs = static_cast<float>(tabs_.size());
  float oneLine = fieldWidth + tabs * (kGap + tabWidth);
  bool together = kMargin + oneLine <= screen.x - corner.x;
  host::Object* field = fieldOf(list);
  if (host::UiRect* r = field ? field->get<host::UiRect>() : nullptr)
    hang(*r, field_, kMargin, kMargin, fieldWidth, high);
  // On a line of their own the tabs clear both the search and the X, whichever reaches lower.
  float tabsTop = together ? kMargin : std::max(kMargin + high, corner.y) + kGap;
  float left = together ? kMargin + fieldWidth + kGap : kMargin;
  // Five tabs on a screen 656 wide get at most (656 - 24 - 32) / 5 = 120 each.
  if (!together) tabWidth = std::min(tabWidth, (screen.x - 2 * kMargin - (tabs - 1) * kGap) / tabs);
  for (size_t i = 0; i < list.tabs.size() && i < tabs_.size(); ++i)
    if (host::UiRect* r = rectOf(list.tabs[i].first))
      hang(*r, tabs_[i], left + static_cast<float>(i) * (tabWidth + kGap), tabsTop, tabWidth, high);
  // Tabs squeezed above may widen less than the field, so the words take the smaller growth.
  headerWords_.grow(std::min(widen, tabWidth / tabs_[0].size.x));
  return tabsTop + high;
}
