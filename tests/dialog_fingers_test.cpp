// The dialogs on a phone: the gallery, the settings panel, the offer to carry on, the rating
// prompt and the item list (all of it, and a category row by row). Held either way at the densities
// phones report, every button of each is a finger's width each way, on the screen and over no
// other; with a mouse they stand as they always have.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/PanelFit.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenRects.h"

namespace {

using game_test::GameWorld;
using game_test::normalised;
using game_test::overlap;
using host::ScreenRect;

constexpr float kFingerDp = 48;

struct Shape {
  int w, h;
  float dpi;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h << " at " << s.dpi; }

enum class Dialog { gallery, settings, carryOn, rating, itemList, itemRows };
const char* dialogName(Dialog d) {
  switch (d) {
    case Dialog::gallery:
      return "gallery";
    case Dialog::settings:
      return "settings";
    case Dialog::carryOn:
      return "carryOn";
    case Dialog::rating:
      return "rating";
    case Dialog::itemList:
      return "itemList";
    case Dialog::itemRows:
      return "itemRows";
  }
  return "?";
}
const Dialog kDialogs[] = {Dialog::gallery, Dialog::settings, Dialog::carryOn,
                           Dialog::rating,  Dialog::itemList, Dialog::itemRows};

using Roots = std::vector<const host::Object*>;

// The dialog's own controls, shown the way a player brings it up.
Roots open(GameWorld& g, Dialog d) {
  switch (d) {
    case Dialog::gallery:
      g.clickControl("galleryOpen");
      return {g.find("galleryPanel")};
    case Dialog::settings:
      g.clickControl("settings");
      return {g.find("settingsPanel")};
    case Dialog::carryOn:
      g.find("continuePrompt")->setActive(true);
      return {g.find("continuePanel")};
    case Dialog::rating:
      g.find("rateObject")->setActive(true);
      return {g.find("rateObject")};
    case Dialog::itemList:
    case Dialog::itemRows:
      g.clickControl("things");
      // Weapons has the most rows, the longest eight slots.
      if (d == Dialog::itemRows) g.clickControl("listTab:Weapons");
      return {g.find("invHeader"), g.find("invList"), g.find("xButton")};
  }
  return {};
}

void setScreen(GameWorld& g, const Shape& s) {
  g.world.screenWidth = s.w;
  g.world.screenHeight = s.h;
  g.world.screenDpi = s.dpi;
  g.frames(2);
}

bool within(const host::Object& o, const Roots& roots) {
  for (const host::Object* p = &o; p; p = p->parent())
    if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
  return false;
}

struct Shown {
  std::string name;
  ScreenRect rect;
};

// The dialog's buttons and words as they stand on the screen.
std::vector<Shown> shownIn(GameWorld& g, const Roots& root, bool buttons) {
  std::vector<Shown> out;
  g.world.ui().forEachControl([&](host::Object& o, const ScreenRect& r, float) {
    if (!within(o, root)) return;
    auto* text = o.get<host::Text>();
    bool words = text && text->enabled && !text->text.empty();
    if (buttons ? o.get<host::Button>() != nullptr : words) {
      std::string name = o.name();
      if (o.parent()) name = o.parent()->name() + "/" + name;
      out.push_back({name, normalised(r)});
    }
  });
  return out;
}

bool onScreen(const ScreenRect& r, const Shape& s) {
  constexpr float e = 0.5f;
  return r.x >= -e && r.y >= -e && r.x + r.w <= s.w + e && r.y + r.h <= s.h + e;
}

// Every button a finger's width each way, on the screen and apart; every word on the screen.
void expectFingerSized(GameWorld& g, const Roots& root, const Shape& s) {
  std::vector<Shown> buttons = shownIn(g, root, true);
  ASSERT_GE(buttons.size(), 2u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Shown& b = buttons[i];
    float dp = std::min(b.rect.w, b.rect.h) * host::World::kBaselineDpi / s.dpi;
    EXPECT_GE(dp, kFingerDp) << b.name << " is " << b.rect.w << "x" << b.rect.h << " px";
    EXPECT_TRUE(onScreen(b.rect, s)) << b.name;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(overlap(b.rect, buttons[j].rect)) << b.name << " over " << buttons[j].name;
  }
  for (const Shown& w : shownIn(g, root, false)) EXPECT_TRUE(onScreen(w.rect, s)) << w.name;
}

// Phones held sideways and upright, at the densities of a big, a middling and a small one.
const Shape kPhones[] = {{2340, 1080, 400}, {2340, 1080, 440}, {2340, 1080, 480},
                         {1080, 2340, 400}, {1080, 2340, 440}, {1080, 2340, 480}};

class DialogFingers : public ::testing::TestWithParam<Shape> {};

TEST_P(DialogFingers, EveryButtonTakesAFinger) {
  const Shape shape = GetParam();
  for (Dialog d : kDialogs) {
    SCOPED_TRACE(dialogName(d));
    GameWorld g(1, {host::Platform::android, nullptr, nullptr});
    setScreen(g, shape);
    Roots root = open(g, d);
    g.frames(1);
    expectFingerSized(g, root, shape);
  }
}

// The dialog open while the phone turns, or moves to a denser screen, is set out anew.
TEST_P(DialogFingers, FollowsATurnWhileOpen) {
  const Shape shape = GetParam();
  const Shape turned{shape.h, shape.w, shape.dpi == 480 ? 400.0f : 480.0f};
  for (Dialog d : kDialogs) {
    SCOPED_TRACE(dialogName(d));
    GameWorld g(1, {host::Platform::android, nullptr, nullptr});
    setScreen(g, turned);
    Roots root = open(g, d);
    setScreen(g, shape);
    expectFingerSized(g, root, shape);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogFingers, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h) +
                                  "at" + std::to_string(static_cast<int>(i.param.dpi));
                         });

// With a mouse the dialogs stand as built, on a laptop's screen and a small window alike: the
// same rectangles as with their phone layout switched off, and the gallery's places where they
// always stood (the first place's save button, worked out from the gallery's measures).
struct Desk {
  Shape shape;
  ScreenRect firstSave;
};
const Desk kDesks[] = {{{1280, 720, 160}, {123, 196, 44, 44}},
                       {{800, 600, 160}, {76.875f, 197.5f, 27.5f, 27.5f}}};

std::vector<Shown> deskLayout(const Shape& shape, Dialog d, bool fitting) {
  GameWorld g;
  setScreen(g, shape);
  if (!fitting)
    for (const char* name : {"galleryPanel", "settingsPanel", "continuePanel", "rateObject"})
      g.find(name)->get<PanelFit>()->enabled = false;
  Roots root = open(g, d);
  g.frames(1);
  std::vector<Shown> out = shownIn(g, root, true);
  for (const Shown& w : shownIn(g, root, false)) out.push_back(w);
  return out;
}

TEST(DialogFingersDesk, AMouseKeepsTheDialogsAsBuilt) {
  for (const Desk& desk : kDesks) {
    SCOPED_TRACE(desk.shape.w);
    for (Dialog d : {Dialog::gallery, Dialog::settings, Dialog::carryOn, Dialog::rating}) {
      SCOPED_TRACE(dialogName(d));
      std::vector<Shown> fitted = deskLayout(desk.shape, d, true);
      std::vector<Shown> built = deskLayout(desk.shape, d, false);
      ASSERT_EQ(fitted.size(), built.size());
      for (size_t i = 0; i < fitted.size(); ++i) {
        const ScreenRect &a = fitted[i].rect, &b = built[i].rect;
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h) << fitted[i].name;
      }
      if (d != Dialog::gallery) continue;
      ASSERT_EQ(fitted[0].name, "gallery:1/saveHere");
      const ScreenRect &r = fitted[0].rect, &want = desk.firstSave;
      EXPECT_NEAR(r.x, want.x, 0.01f);
      EXPECT_NEAR(r.y, want.y, 0.01f);
      EXPECT_NEAR(r.w, want.w, 0.01f);
      EXPECT_NEAR(r.h, want.h, 0.01f);
    }
  }
}

// The item list with a mouse stands where it always has: its first slot, its first tab and its
// X, and the first slot of a category shown row by row, worked out from the list's measures.
struct DeskListControl {
  Shape shape;
  Dialog view;
  const char* name;
  ScreenRect rect;
};
const DeskListControl kDeskList[] = {
    {{1280, 720, 160}, Dialog::itemList, "invList/list:Stick", {168, 136, 80, 80}},
    {{1280, 720, 160}, Dialog::itemList, "invHeader/listTab:All", {452, 76, 146, 44}},
    {{1280, 720, 160}, Dialog::itemList, "Canvas/xButton", {1194, 14, 72, 72}},
    {{1280, 720, 160}, Dialog::itemRows, "invList/list:puska1", {318, 136, 80, 80}},
    {{800, 600, 160}, Dialog::itemList, "invList/list:Stick", {105, 160, 50, 50}},
    {{800, 600, 160}, Dialog::itemList, "invHeader/listTab:All", {282.5f, 47.5f, 91.25f, 27.5f}},
    {{800, 600, 160}, Dialog::itemList, "Canvas/xButton", {746.25f, 8.75f, 45, 45}}};

TEST(DialogFingersDesk, AMouseKeepsTheItemListAsBuilt) {
  for (const DeskListControl& c : kDeskList) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.shape.w));
    GameWorld g;
    setScreen(g, c.shape);
    std::vector<Shown> shown = shownIn(g, open(g, c.view), true);
    auto it =
        std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == c.name; });
    ASSERT_NE(it, shown.end());
    EXPECT_NEAR(it->rect.x, c.rect.x, 0.01f);
    EXPECT_NEAR(it->rect.y, c.rect.y, 0.01f);
    EXPECT_NEAR(it->rect.w, c.rect.w, 0.01f);
    EXPECT_NEAR(it->rect.h, c.rect.h, 0.01f);
  }
}

}  // namespace
