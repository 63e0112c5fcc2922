/*
 * Fits a dialog to the screen by scaling its box until its smallest button is a finger wide. The
 * first layout stores the built state, and each later one restores it before measuring, so growth
 * never builds up on earlier growth. `layOut` then grows the corner button, tries each arrangement
 * in the room left over, and hands the first that fits, or else the best compromise, to `apply`.
 * It runs on enable and whenever the screen mark reports a change.
 */
#include "controls/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(PanelFit);

namespace {
host::UiRect* rectOf(host::Object* o) { return o ? o->get<host::UiRect>() : nullptr; }

float canvasPixels(host::Object& o) {
  auto* canvas = o.getInParents<host::Canvas>();
  return canvas ? canvas->scaleFactor(o.world()) : 1;
}

bool fitsIn(host::Vec2 size, host::Vec2 room) { return size.x <= room.x && size.y <= room.y; }
}  // namespace

void PanelFit::fields(host::Fields& f) {
  f("box", box);
  f("corner", corner);
  f("parts", parts);
  f("margin", margin, host::Range::between(0, 1e4));
}

void PanelFit::onEnable() { layOut(); }

void PanelFit::update() {
  if (screen_.changed(world())) layOut();
}

host::Object* PanelFit::boxObject() { return box ? box.get() : &object(); }

// The order is fixed: the box at 0, the corner at 1, the parts from 2 on. A missing object still
// gets an empty entry, so the indexes hold. `parts` must keep its length and order from then on,
// because `restoreBuilt` reads by the same positions.
void PanelFit::keepBuilt() {
  auto keep = [&](host::Object* o) {
    host::UiRect* r = rectOf(o);
    built_.push_back(r ? finger::BuiltRect::of(*r) : finger::BuiltRect{});
  };
  keep(boxObject());
  keep(corner.get());
  for (auto& p : parts) keep(p.get());
  words_.keep(boxObject());
}

void PanelFit::restoreBuilt() {
  auto restore = [&](host::Object* o, const finger::BuiltRect& k) {
    if (host::UiRect* r = rectOf(o)) k.restore(*r);
  };
  words_.restore();
  restore(boxObject(), built_[0]);
  restore(corner.get(), built_[1]);
  for (size_t i = 0; i < parts.size(); ++i) restore(parts[i].get(), built_[i + 2]);
}

// The smallest side of a button in the box, set out the given way, in reference pixels.
float PanelFit::smallestButton(int way) {
  // Zero means that no button has been found yet; buttons with a side of zero are passed over.
  float least = 0;
  finger::eachInTree(boxObject(), [&](host::Object& o) {
    host::UiRect* r = o.get<host::Button>() ? rectOf(&o) : nullptr;
    if (!r) return;
    host::Vec2 size = r->size;
    // An arrangement is measured before it is applied, so the sizes it lists replace the current
    // ones of its parts. Buttons it does not list count at their present size.
    if (way >= 0)
      for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].get() == &o && i < arrangements[way].sizes.size())
          size = arrangements[way].sizes[i];
    float side = std::min(size.x, size.y);
    if (side > 0 && (least == 0 || side < least)) least = side;
  });
  return least;
}

// The box's size set out the given way; as built, a box stretched over its parent has none of
// its own.
host::Vec2 PanelFit::sizeOf(int way) {
  if (way >= 0) return arrangements[way].size;
  const finger::BuiltRect& k = built_[0];
  // An empty size makes `layOut` skip the built way for a stretched box, leaving only the
  // arrangements.
  if (k.anchorMin != k.anchorMax) return {};
  return k.size;
}

void PanelFit::layOut() {
  if (built_.empty()) keepBuilt();
  // `smallestButton` reads the live rectangles, so they must be back to their built sizes before
  // anything is measured.
  restoreBuilt();
  taken = -1;
  grown = 1;
  float cp = canvasPixels(object());
  float finger = finger::pixels(world());
  host::Vec2 screen{world().screenWidth / cp, world().screenHeight / cp};
  float least = smallestButton(-1);
  bool cornerSmall =
      corner && finger::growth(world(), std::min(built_[1].size.x, built_[1].size.y) * cp) > 1;
  // `least` is in canvas units and `finger` in screen pixels, hence the factor. A dialog without
  // buttons, or with large enough ones, stays as built unless the corner button is too small.
  if ((least <= 0 || least * cp >= finger) && !cornerSmall) return;
  host::Vec2 strip = growCorner();
  // Beside the corner's strip along the right edge, or under it along the top.
  const host::Vec2 rooms[] = {{screen.x - 2 * margin - strip.x, screen.y - 2 * margin},
                              {screen.x - 2 * margin, screen.y - 2 * margin - strip.y}};
  const host::Vec2 offsets[] = {{-strip.x / 2, 0}, {0, -strip.y / 2}};
  int ways = static_cast<int>(arrangements.size());
  int bestWay = -1, bestRoom = 0;
  float bestGrowth = 0, bestButton = -1;
  // Way -1 is the built layout and comes first, so an arrangement is used only if that one does
  // not fit.
  for (int way = -1; way < ways; ++way) {
    host::Vec2 size = sizeOf(way);
    float side = smallestButton(way);
    if (size.x <= 0 || size.y <= 0 || side <= 0) continue;
    // If a finger is 96 pixels, the canvas scale 2 and the smallest side 32, growth is 96 / 64 =
    // 1.5, and a box of 400 by 300 needs a room of 600 by 450.
    float growth = std::max(1.0f, finger / (side * cp));
    for (int r = 0; r < (corner ? 2 : 1); ++r) {
      if (fitsIn(size * growth, rooms[r])) {
        apply(way, growth, rooms[r], offsets[r]);
        return;
      }
      // The largest growth this room allows, which may be under 1. If that box has only 500 of
      // width, it is 1.25 and the button reaches 40. The strict comparison leaves ties with the
      // earlier way and room.
      float most = std::min({growth, rooms[r].x / size.x, rooms[r].y / size.y});
      if (side * most > bestButton)
        bestWay = way, bestRoom = r, bestGrowth = most, bestButton = side * most;
    }
  }
  if (bestButton > 0) apply(bestWay, bestGrowth, rooms[bestRoom], offsets[bestRoom]);
}

// The close button grows for a finger about its corner; the strip it takes, in canvas pixels.
host::Vec2 PanelFit::growCorner() {
  host::UiRect* r = rectOf(corner.get());
  if (!r) return {};
  const finger::BuiltRect& k = built_[1];
  float side = std::min(k.size.x, k.size.y) * canvasPixels(object());
  return finger::growAtCorner(*r, k, finger::growth(world(), side), margin);
}

// The box grows from the middle of the room, kept inside it however far off the middle it was
// built to stand.
void PanelFit::apply(int way, float growth, host::Vec2 room, host::Vec2 offset) {
  taken = way;
  grown = growth;
  if (way >= 0) {
    const Arrangement& a = arrangements[way];
    for (size_t i = 0; i < parts.size(); ++i) {
      host::Object* o = parts[i].get();
      host::UiRect* r = rectOf(o);
      if (!r) continue;
      if (i < a.at.size()) r->anchoredPosition = a.at[i];
      if (i < a.sizes.size()) r->size = a.sizes[i];
      auto* t = o->get<host::Text>();
      if (t && i < a.fonts.size() && a.fonts[i] > 0) t->fontSize = a.fonts[i];
    }
  }
  words_.grow(growth);
  host::UiRect* r = rectOf(boxObject());
  if (!r) return;
  host::Vec2 size = sizeOf(way) * growth;
  // Slack is how far the centre may move either way: a box 600 wide in a room of 800 may shift by
  // 100. It is zero when the box fills the room, which pins it to the middle.
  host::Vec2 slack{std::max(0.0f, room.x - size.x) / 2, std::max(0.0f, room.y - size.y) / 2};
  host::Vec2 at = built_[0].anchorMin == built_[0].anchorMax ? built_[0].at * growth : host::Vec2{};
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  // The size stays unscaled because the scale below carries the growth; multiplying both would
  // apply it twice.
  r->size = sizeOf(way);
  r->scale = {growth, growth};
  r->anchoredPosition = {std::clamp(at.x, -slack.x, slack.x) + offset.x,
                         std::clamp(at.y, -slack.y, slack.y) + offset.y};
}
