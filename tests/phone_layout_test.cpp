// The on-screen controls at the window sizes players bring: a laptop, a phone held either way
// and a small old window. What lies apart at 1280×720 stays apart, and everything stays inside.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/DebugOverlay.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/GameShot.h"

namespace {

using game_test::GameWorld;
using game_test::normalised;
using game_test::overlap;
using host::Object;
using host::ScreenRect;

struct ScreenSize {
  int w, h;
};
const ScreenSize kSizes[] = {{1280, 720}, {2340, 1080}, {800, 600}, {1080, 2340}};

std::string sizeName(const ScreenSize& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// The panel's states a player moves between, and the dialogs that come up over them.
enum class State { pageOne, pageTwo, closed, itemList, prompts };
const char* stateName(State s) {
  switch (s) {
    case State::pageOne:
      return "pageOne";
    case State::pageTwo:
      return "pageTwo";
    case State::closed:
      return "closed";
    case State::itemList:
      return "itemList";
    case State::prompts:
      return "prompts";
  }
  return "?";
}

void PrintTo(State s, std::ostream* os) { *os << stateName(s); }

void bringTo(GameWorld& g, State s) {
  g.frames(2);
  if (s == State::pageTwo) g.clickControl("page2");
  if (s == State::closed) g.clickControl("inventoryToggle");
  if (s == State::itemList) g.clickControl("things");
  if (s == State::prompts) {
    g.board().rateObject->setActive(true);
    g.board().gunButton->setActive(true);
  }
}

std::string pathOf(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p && p->parent(); p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

struct Shown {
  std::string path;
  ScreenRect rect;
};

// Every drawn or tappable control, in draw order: a picture, a label or a button.
std::vector<Shown> shownControls(GameWorld& g) {
  std::vector<Shown> out;
  g.world.ui().forEachControl([&](Object& o, const ScreenRect& r, float) {
    auto* img = o.get<host::Image>();
    auto* text = o.get<host::Text>();
    if ((img && img->enabled) || (text && text->enabled) || o.get<host::Button>())
      out.push_back({pathOf(o), r});
  });
  return out;
}

bool inside(ScreenRect r, const ScreenSize& s) {
  r = normalised(r);
  constexpr float e = 0.5f;
  return r.x >= -e && r.y >= -e && r.x + r.w <= s.w + e && r.y + r.h <= s.h + e;
}

// One inside the other by the tree: a slot and its picture.
bool related(const std::string& a, const std::string& b) {
  return b.rfind(a + "/", 0) == 0 || a.rfind(b + "/", 0) == 0;
}

struct Layout {
  ScreenSize size;
  std::vector<Shown> controls;
};

Layout layoutAt(const ScreenSize& size, State s) {
  GameWorld g;
  g.world.screenWidth = size.w;
  g.world.screenHeight = size.h;
  bringTo(g, s);
  return {size, shownControls(g)};
}

// The top-level piece of the screen a control belongs to.
std::string groupOf(const std::string& path) {
  static const std::map<std::string, std::string> groups = {
      {"zoomI", "toolbar"},         {"zoomO", "toolbar"},     {"move", "toolbar"},
      {"rope", "toolbar"},          {"deleteAll", "toolbar"}, {"background", "toolbar"},
      {"things", "toolbar"},        {"inventoryBG", "panel"}, {"lineInventory", "panel"},
      {"invL1", "panel"},           {"invL2", "panel"},       {"invL3", "panel"},
      {"inventoryToggle", "panel"}, {"bin", "bin"},           {"invList", "itemList"},
      {"xButton", "itemList"},      {"invHeader", "itemList"}};
  std::string top = path.substr(0, path.find('/'));
  if (top == "inventoryArea") {
    std::string rest = path.substr(top.size() + 1);
    top = rest.substr(0, rest.find('/'));
  }
  auto it = groups.find(top);
  return it == groups.end() ? top : it->second;
}

class PhoneLayout : public ::testing::TestWithParam<State> {};

TEST_P(PhoneLayout, EveryControlInsideAndApartAsAt1280x720) {
  State state = GetParam();
  Layout reference = layoutAt(kSizes[0], state);
  ASSERT_GT(reference.controls.size(), 5u);
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE(sizeName(size));
    Layout now = layoutAt(size, state);
    ASSERT_EQ(now.controls.size(), reference.controls.size());
    for (size_t i = 0; i < now.controls.size(); ++i) {
      const Shown& a = now.controls[i];
      ASSERT_EQ(a.path, reference.controls[i].path);
      // Closed, the header strip slides up out of view on purpose.
      bool parked = state == State::closed && a.path == "inventoryArea/inventoryBG";
      if (!parked) {
        EXPECT_TRUE(inside(a.rect, size)) << a.path << " leaves the screen";
      }
      for (size_t j = i + 1; j < now.controls.size(); ++j) {
        const Shown& b = now.controls[j];
        if (related(a.path, b.path)) continue;
        if (overlap(reference.controls[i].rect, reference.controls[j].rect)) continue;
        EXPECT_FALSE(overlap(a.rect, b.rect)) << a.path << " runs into " << b.path;
      }
    }
  }
}

TEST_P(PhoneLayout, ToolbarPanelBinAndItemListKeepApart) {
  State state = GetParam();
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE(sizeName(size));
    Layout now = layoutAt(size, state);
    for (const Shown& a : now.controls)
      for (const Shown& b : now.controls) {
        std::string ga = groupOf(a.path), gb = groupOf(b.path);
        bool watched = (ga == "toolbar" || ga == "panel" || ga == "bin" || ga == "itemList") &&
                       (gb == "toolbar" || gb == "panel" || gb == "bin" || gb == "itemList");
        // The item list is a dialog over everything; its cover is checked on its own below.
        if (!watched || ga >= gb || state == State::itemList) continue;
        EXPECT_FALSE(overlap(a.rect, b.rect)) << a.path << " runs into " << b.path;
      }
  }
}

std::string stateParamName(const ::testing::TestParamInfo<State>& info) {
  return stateName(info.param);
}

INSTANTIATE_TEST_SUITE_P(States, PhoneLayout,
                         ::testing::Values(State::pageOne, State::pageTwo, State::closed,
                                           State::itemList, State::prompts),
                         stateParamName);

// While the item list is open, a tap anywhere lands on the list: nothing under it can be hit.
TEST(PhoneLayoutItemList, CoversEverythingBeneathIt) {
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE(sizeName(size));
    GameWorld g;
    g.world.screenWidth = size.w;
    g.world.screenHeight = size.h;
    bringTo(g, State::itemList);
    for (const Shown& c : shownControls(g)) {
      std::string group = groupOf(c.path);
      if (group != "toolbar" && group != "panel" && group != "bin") continue;
      Object* hit = g.world.ui().controlAt(normalised(c.rect).center());
      ASSERT_NE(hit, nullptr);
      std::string hitGroup = groupOf(pathOf(*hit));
      EXPECT_TRUE(hitGroup == "itemList" || hitGroup == "invBG")
          << "a tap on " << c.path << " reaches " << pathOf(*hit);
    }
  }
}

TEST(PhoneLayoutText, LabelsStayReadableAtEverySize) {
  for (const ScreenSize& size : kSizes) {
    GameWorld g;
    g.world.screenWidth = size.w;
    g.world.screenHeight = size.h;
    bringTo(g, State::prompts);
    int labels = 0;
    g.world.ui().forEachControl([&](Object& o, const ScreenRect&, float scale) {
      auto* text = o.get<host::Text>();
      if (!text || !text->enabled || text->text.empty()) return;
      ++labels;
      EXPECT_GE(text->fontSize * scale, 14) << pathOf(o) << " at " << sizeName(size);
    });
    EXPECT_GT(labels, 0);
  }
}

// Tapping "2" and then "3" at the same spot: the tabs do not move with the header strip.
TEST(PhoneLayoutTabs, PageButtonsStayWhereTheFingerFoundThem) {
  GameWorld g;
  g.frames(2);
  auto centre = [&](const char* name) { return *g.world.ui().controlCenter(g.find(name)); };
  host::Vec2 two = centre("page2"), three = centre("page3");
  auto tap = [&](host::Vec2 at) {
    g.world.input().pointerEvent(host::Input::PointerAction::down, at);
    g.frames(1);
    g.world.input().pointerEvent(host::Input::PointerAction::up, at);
    g.frames(1);
  };
  tap(two);
  EXPECT_EQ(g.board().invPage, 2);
  EXPECT_EQ(centre("page3"), three);
  tap(three);
  EXPECT_EQ(g.board().invPage, 3);
  tap(centre("page1"));
  EXPECT_EQ(g.board().invPage, 1);
  EXPECT_EQ(centre("page2"), two);
}

// The toggle turns upside down when the panel closes; its picture must still be on screen.
TEST(PhoneLayoutRender, TheClosedPanelStillShowsItsToggle) {
  GameWorld g;
  g.frames(2);
  g.clickControl("inventoryToggle");
  ASSERT_FALSE(g.board().inventoryIsEnabled);
  ASSERT_LT(g.find("inventoryToggle")->get<host::UiRect>()->scale.y, 0);
  game_test::GameShot shot(g.world);
  ASSERT_TRUE(shot.ok()) << shot.error;
  ScreenRect r = normalised(*g.world.ui().controlRect(g.find("inventoryToggle")));
  // The bag is leather brown; neither the sky nor the grass behind it is.
  int brown = 0, top = 0, bottom = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      SDL_Color p = shot.at({float(x), float(y)});
      bool isBrown = p.r > 140 && p.r - p.b > 80 && p.g > 80 && p.g < p.r;
      brown += isBrown;
      (y < r.y + r.h / 2 ? top : bottom) += isBrown;
    }
  EXPECT_GT(brown, int(r.w * r.h / 8)) << "the toggle's picture is not drawn";
  // Upside down: the strap, drawn at the top of the picture, is now at the bottom, so the bag's
  // broad body fills the top half.
  EXPECT_GT(top, bottom);
}

// Every item's picture sits inside its slot's frame, on the pages and in the item list.
TEST(PhoneLayoutSlots, EveryItemFitsItsSlot) {
  for (State state : {State::pageOne, State::pageTwo, State::itemList}) {
    SCOPED_TRACE(stateName(state));
    GameWorld g;
    bringTo(g, state);
    std::map<std::string, ScreenRect> slots;
    int pictures = 0;
    for (const Shown& c : shownControls(g)) {
      std::string leaf = c.path.substr(c.path.rfind('/') + 1);
      if (leaf.rfind("slot:", 0) == 0 || leaf.rfind("list:", 0) == 0) slots[c.path] = c.rect;
    }
    for (const Shown& c : shownControls(g))
      for (auto& [path, slot] : slots)
        if (c.path.rfind(path + "/", 0) == 0) {
          ++pictures;
          ScreenRect r = normalised(c.rect), s = normalised(slot);
          // Inside the frame's dark outline, 4 of the slot's 100 units in from its edge.
          float edge = s.w * 0.04f;
          EXPECT_TRUE(r.x >= s.x + edge && r.y >= s.y + edge && r.x + r.w <= s.x + s.w - edge &&
                      r.y + r.h <= s.y + s.h - edge)
              << c.path << " sticks out of its slot";
        }
    EXPECT_GT(pictures, 0);
  }
}

// The F3 overlay sits where it hides no control.
TEST(PhoneLayoutOverlay, TheDebugOverlayCoversNoControl) {
  for (State state : {State::pageOne, State::pageTwo, State::closed}) {
    for (const ScreenSize& size : kSizes) {
      SCOPED_TRACE(sizeName(size) + " " + stateName(state));
      GameWorld g;
      g.world.screenWidth = size.w;
      g.world.screenHeight = size.h;
      bringTo(g, state);
      ScreenRect overlay = app::DebugOverlay::box(g.world);
      EXPECT_TRUE(inside(overlay, size));
      for (const Shown& c : shownControls(g))
        EXPECT_FALSE(overlap(overlay, c.rect)) << "the overlay covers " << c.path;
    }
  }
}

}  // namespace
