#include "controls/ToolbarLayout.h"

#include <algorithm>
#include <cmath>

#include "controls/FingerFit.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(ToolbarLayout);

namespace {
// The words under the block: their centre below its last row, and their own depth.
constexpr float kWordsBelow = 10, kWordsDepth = 40;
// The action buttons' side, and their spot from the right edge and under the middle.
constexpr float kAction = 88, kActionBeside = 16, kActionBelow = 40;
}  // namespace

void ToolbarLayout::fields(host::Fields& f) {
  f("tools", tools);
  f("group", group);
  f("groupColumn", groupColumn);
  f("groupRow", groupRow);
  f("words", words);
  f("actions", actions);
  f("reach", reach, host::Range::between(0, 1e5));
  f("depth", depth, host::Range::between(0, 1e5));
  f("fingerDp", fingerDp, host::Range::between(0, 1000));
}

float ToolbarLayout::canvasPixels() {
  auto* canvas = object().get<host::Canvas>();
  return canvas ? canvas->scaleFactor(world()) : 1;
}

float ToolbarLayout::buttonSize() {
  return std::max(kButton, finger::pixels(world(), fingerDp) / canvasPixels());
}

int ToolbarLayout::mostColumns() {
  float across = world().screenWidth / canvasPixels() - 2 * kMargin + kGap;
  int fit = static_cast<int>(across / (buttonSize() + kGap));
  return std::clamp(fit, kGroupColumns, std::max(kGroupColumns, static_cast<int>(tools.size())));
}

void ToolbarLayout::place(const host::Ref<host::Object>& o, int column, int row, float size) {
  host::UiRect* r = o ? o->get<host::UiRect>() : nullptr;
  if (!r) return;
  float step = size + kGap;
  r->anchoredPosition = {-kMargin - size / 2 - column * step, -kMargin - size / 2 - row * step};
  r->size = {size, size};
}

void ToolbarLayout::arrange(int columns) {
  float size = buttonSize(), step = size + kGap;
  columns = std::max(columns, 1);
  int count = static_cast<int>(tools.size());
  for (int i = 0; i < count; ++i) place(tools[i], i % columns, i / columns, size);
  int toolRows = std::max(1, (count + columns - 1) / columns);
  // A wrapped toolbar's last row has its buttons at the right end: the block goes beside them
  // where it has the room, else under them.
  int tail = count > columns ? count % columns : 0;
  bool beside = tail > 0 && tail + kGroupColumns <= columns;
  int fromColumn = beside ? tail : 0, firstRow = beside ? toolRows - 1 : toolRows;
  int lastRow = toolRows - 1;
  for (size_t i = 0; i < group.size() && i < groupColumn.size() && i < groupRow.size(); ++i) {
    int row = firstRow + groupRow[i] - 1;
    place(group[i], fromColumn + groupColumn[i], row, size);
    lastRow = std::max(lastRow, row);
  }
  int widest = std::min(columns, std::max(count, fromColumn + kGroupColumns));
  size_ = size;
  fromColumn_ = fromColumn;
  widest_ = widest;
  firstRow_ = firstRow;
  lastRow_ = lastRow;
  tail_ = tail;
  reach = kMargin + widest * step - kGap;
  float bottom = kMargin + (lastRow + 1) * step - kGap;
  depth = bottom + kWordsDepth;
  if (host::UiRect* r = words ? words->get<host::UiRect>() : nullptr)
    r->anchoredPosition.y = -bottom - kWordsBelow;
  placeActions(size);
}

// With a mouse the action buttons keep their spot under the group, at the right edge half way
// down; grown for a finger they would reach down onto the group or the ground there, so they
// take the free cell left of the group's last row.
void ToolbarLayout::placeActions(float size) {
  int column = fromColumn_ + kGroupColumns;
  bool grown = size > kButton;
  for (const host::Ref<host::Object>& o : actions) {
    host::UiRect* r = o ? o->get<host::UiRect>() : nullptr;
    if (!r) continue;
    if (!grown || column >= widest_) {
      r->anchorMin = r->anchorMax = {1, 0.5f};
      r->anchoredPosition = {-kActionBeside - kAction / 2, -kActionBelow};
      r->size = {kAction, kAction};
    } else {
      r->anchorMin = r->anchorMax = {1, 1};
      place(o, column, lastRow_, size);
    }
  }
}

host::Vec2 ToolbarLayout::roomFor(host::Vec2 size) {
  float step = size_ + kGap;
  float rowsUnder = static_cast<float>(lastRow_ - firstRow_ + 1) * step - kGap;
  // Left of the group, under the toolbar's first row.
  int free = widest_ - fromColumn_ - kGroupColumns;
  if (tail_ == 0 && free > 0 && free * step - kGap >= size.x && rowsUnder >= size.y)
    return {-reach, -(kMargin + step)};
  // Under the wrapped toolbar's last buttons, right of the group; the margin along the screen's
  // edge may shrink for it.
  float besideGroup = kMargin + tail_ * step - kGap;
  float under = static_cast<float>(lastRow_ - firstRow_) * step - kGap;
  float margin = std::min(kMargin, besideGroup - size.x);
  if (tail_ > 0 && margin >= kGap / 2 && under >= size.y)
    return {-margin - size.x, -(kMargin + (firstRow_ + 1) * step)};
  host::Vec2 at{-kMargin - size.x, -depth};
  depth += size.y + kGap;
  return at;
}
