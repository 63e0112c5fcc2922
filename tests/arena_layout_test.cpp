// The arena belongs to the play: at every window shape players bring, with the inventory on each
// of its pages or closed and the house ad shown, no control, ad or label lies over the stickmen
// standing at start, nor over the strip above the ground where things come to rest; and on a
// phone, at the density it reports, a slot is a finger's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/SimulatedAds.h"
#include "app/save/UndoHistory.h"
#include "controls/ToolbarLayout.h"
#include "host/physics/Collider.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "scene/Playfield.h"
#include "stickmen/stickPress.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenRects.h"

namespace {

using game_test::GameWorld;
using game_test::normalised;
using game_test::overlap;
using host::ScreenRect;
using host::Vec2;

/// How high above the ground things come to rest: a stickman lying down, a barrel on its side.
constexpr float kRestingStrip = 1.5f;

/// A finger's target: the slots of a phone are at least this many dp (1/160 inch) across.
constexpr float kFingerDp = 48;

struct Shape {
  int w, h;
  float dpi;
  const char* name;
};
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name << " " << s.w << "x" << s.h << " at " << s.dpi << " dpi";
}

// The phones at the densities they report: 400 for a 6.4-inch screen, 480 for a small one.
const Shape kPhones[] = {{2340, 1080, 400, "phone"},
                         {2340, 1080, 480, "phone480"},
                         {1080, 2340, 400, "portrait"},
                         {1080, 2340, 480, "portrait480"}};
const Shape kShapes[] = {{1280, 720, 160, "laptop"}, kPhones[0], kPhones[1],
                         {800, 600, 160, "small"},   kPhones[2], kPhones[3]};

enum class Panel { pageOne, pageTwo, pageThree, closed };
const char* panelName(Panel p) {
  switch (p) {
    case Panel::pageOne:
      return "pageOne";
    case Panel::pageTwo:
      return "pageTwo";
    case Panel::pageThree:
      return "pageThree";
    case Panel::closed:
      return "closed";
  }
  return "?";
}

// The screen rectangle of a box in the world.
ScreenRect onScreen(GameWorld& g, Vec2 lo, Vec2 hi) {
  Vec2 a = g.screenOf(lo), b = g.screenOf(hi);
  return normalised({a.x, a.y, b.x - a.x, b.y - a.y});
}

// Generous bounds of a stickman: every part's collider as a circle round its centre.
ScreenRect stickmanOnScreen(GameWorld& g, host::Object* root) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (auto& child : root->children()) {
    host::Object* part = child.get();
    auto* c = part ? part->get<host::Collider>() : nullptr;
    if (!c) continue;
    Vec2 centre = part->position().xy() + c->offset;
    float reach =
        c->shape == host::ShapeKind::circle ? c->radius : 0.5f * std::hypot(c->size.x, c->size.y);
    lo = {std::min(lo.x, centre.x - reach), std::min(lo.y, centre.y - reach)};
    hi = {std::max(hi.x, centre.x + reach), std::max(hi.y, centre.y + reach)};
  }
  return onScreen(g, lo, hi);
}

struct Keep {
  std::string what;
  ScreenRect rect;
};

// What the play needs to see: the stickmen standing at start and the strip over the ground.
std::vector<Keep> playAreas(GameWorld& g) {
  std::vector<Keep> out;
  for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"})
    if (host::Object* s = g.find(name)) out.push_back({name, stickmanOnScreen(g, s)});
  Vec2 left = g.camera().screenToWorld({0, 0});
  Vec2 right = g.camera().screenToWorld({float(g.world.screenWidth), 0});
  out.push_back({"the ground strip", onScreen(g, {left.x, scene::kGroundTop},
                                              {right.x, scene::kGroundTop + kRestingStrip})});
  return out;
}

struct Shown {
  std::string name;
  ScreenRect rect;
};

// Every drawn or tappable control, ad and label.
std::vector<Shown> shownControls(GameWorld& g) {
  std::vector<Shown> out;
  g.world.ui().forEachControl([&](host::Object& o, const ScreenRect& r, float) {
    auto* img = o.get<host::Image>();
    auto* text = o.get<host::Text>();
    bool words = text && text->enabled && !text->text.empty();
    if ((img && img->enabled) || words || o.get<host::Button>()) out.push_back({o.name(), r});
  });
  return out;
}

// The game on the shape's screen with the panel on the page asked for, or closed.
void showOn(GameWorld& g, const Shape& shape, Panel panel) {
  g.world.screenWidth = shape.w;
  g.world.screenHeight = shape.h;
  g.world.screenDpi = shape.dpi;
  g.frames(2);
  if (panel == Panel::pageTwo) g.clickControl("page2");
  if (panel == Panel::pageThree) g.clickControl("page3");
  if (panel == Panel::closed) g.clickControl("inventoryToggle");
}

class ArenaLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(ArenaLayout, NothingCoversTheStickmenOrTheGroundStrip) {
  const Shape shape = GetParam();
  for (Panel panel : {Panel::pageOne, Panel::pageTwo, Panel::pageThree, Panel::closed}) {
    SCOPED_TRACE(panelName(panel));
    GameWorld g(1, {host::Platform::android, nullptr, nullptr});
    host::SimulatedAds ads(g.world);
    g.world.setAds(&ads);
    showOn(g, shape, panel);
    g.seconds(3);  // the simulated banner has loaded
    // The house ad as it stands once its picture has arrived.
    g.find("houseAd")->get<host::Image>()->enabled = true;
    g.find("houseAdCaption")->get<host::Text>()->enabled = true;
    g.find("houseAdFrame")->setActive(true);

    std::vector<Keep> keep = playAreas(g);
    ASSERT_EQ(keep.size(), 4u) << "three stickmen and the strip";
    std::vector<Shown> controls = shownControls(g);
    ASSERT_GT(controls.size(), 20u);
    for (const Shown& c : controls)
      for (const Keep& k : keep)
        EXPECT_FALSE(overlap(c.rect, k.rect)) << c.name << " covers " << k.what;
    g.world.setAds(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return i.param.name; });

class PhoneSlots : public ::testing::TestWithParam<Shape> {};

bool inside(host::Object* o, host::Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Every slot of every page is a finger's width on a phone, whichever way it is held, and the
// bigger pages still lie under no other control, the house ad's included.
TEST_P(PhoneSlots, EachTakesAFinger) {
  const Shape shape = GetParam();
  GameWorld g(1, {host::Platform::android, nullptr, nullptr});
  g.world.screenWidth = shape.w;
  g.world.screenHeight = shape.h;
  g.world.screenDpi = shape.dpi;
  g.frames(2);
  for (int page = 1; page <= 3; ++page) {
    g.clickControl("page" + std::to_string(page));
    g.frames(1);
    host::Object* shown = g.find("invL" + std::to_string(page));
    ASSERT_NE(shown, nullptr);
    int slots = 0;
    for (auto& child : shown->children()) {
      if (!child || child->name().rfind("slot:", 0) != 0) continue;
      auto rect = g.world.ui().controlRect(child.get());
      ASSERT_TRUE(rect.has_value()) << child->name();
      float dp = std::min(rect->w, rect->h) * host::World::kBaselineDpi / shape.dpi;
      EXPECT_GE(dp, kFingerDp) << child->name() << " on page " << page;
      ++slots;
    }
    EXPECT_GT(slots, 8) << "page " << page;
    auto pageRect = g.world.ui().controlRect(shown);
    ASSERT_TRUE(pageRect.has_value());
    g.find("houseAdFrame")->setActive(true);
    g.world.ui().forEachControl([&](host::Object& o, const ScreenRect& r, float) {
      auto* img = o.get<host::Image>();
      if (inside(&o, shown) || !((img && img->enabled) || o.get<host::Button>())) return;
      EXPECT_FALSE(overlap(r, *pageRect)) << o.name() << " lies over page " << page;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneSlots, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Shape>& i) { return i.param.name; });

// Every control a finger can press on a phone is a finger's width each way, whichever way the
// phone is held: the page tabs, the toggle, the bin, the toolbar, the time and history group,
// the follow and settings buttons and the house ad, with each page open and the panel closed.
struct FingerTargets {
  Shape shape;
  float leastDp;
};
void PrintTo(const FingerTargets& t, std::ostream* os) { PrintTo(t.shape, os); }

// A portrait screen 360 dp wide has sky for the buttons round the pages at 36 dp, not 48: the
// toolbar, the time group and the ad take four rows of it and the tabs one, over pages whose
// slots stay 48 dp.
const FingerTargets kTargets[] = {
    {kPhones[0], kFingerDp}, {kPhones[1], kFingerDp}, {kPhones[2], kFingerDp}, {kPhones[3], 36}};

class PhoneTargets : public ::testing::TestWithParam<FingerTargets> {};

TEST_P(PhoneTargets, EveryPressTakesAFinger) {
  const Shape shape = GetParam().shape;
  const float least = GetParam().leastDp;
  for (Panel panel : {Panel::pageOne, Panel::pageTwo, Panel::pageThree, Panel::closed}) {
    SCOPED_TRACE(panelName(panel));
    GameWorld g(1, {host::Platform::android, nullptr, nullptr});
    showOn(g, shape, panel);
    g.find("houseAd")->get<host::Image>()->enabled = true;
    g.find("houseAdFrame")->setActive(true);
    g.find("gunButton")->setActive(true);  // as when a gun is in hand
    g.frames(1);
    int pressable = 0;
    g.world.ui().forEachControl([&](host::Object& o, const ScreenRect& r, float) {
      auto* button = o.get<host::Button>();
      if (!button || !button->interactable) return;
      float dp = std::min(std::abs(r.w), std::abs(r.h)) * host::World::kBaselineDpi / shape.dpi;
      EXPECT_GE(dp, least) << o.name() << " is " << r.w << "x" << r.h << " px";
      ++pressable;
    });
    EXPECT_GT(pressable, 20);
    // The gun's button, grown, keeps to the sky and off every other button.
    auto gun = g.world.ui().controlRect(g.find("gunButton"));
    ASSERT_TRUE(gun.has_value());
    for (const Keep& k : playAreas(g)) EXPECT_FALSE(overlap(*gun, k.rect)) << "over " << k.what;
    g.world.ui().forEachControl([&](host::Object& o, const ScreenRect& r, float) {
      if (o.get<host::Button>() && o.name() != "gunButton") {
        EXPECT_FALSE(overlap(*gun, r)) << "the gun's button lies over " << o.name();
      }
    });
    // The bin takes what is dragged onto it: a finger carries things there.
    auto bin = g.world.ui().controlRect(g.find("bin"));
    ASSERT_TRUE(bin.has_value());
    EXPECT_GE(std::min(bin->w, bin->h) * host::World::kBaselineDpi / shape.dpi, least);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneTargets, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FingerTargets>& i) {
                           return i.param.shape.name;
                         });

// However few columns the toolbar wraps to, its buttons and the time group's stand apart, on the
// screen, inside the reach and the depth the inventory keeps clear of.
TEST(ToolbarWrap, EveryColumnCountKeepsTheButtonsApart) {
  GameWorld g(1, {host::Platform::android, nullptr, nullptr});
  g.world.screenWidth = 1080;
  g.world.screenHeight = 2340;
  g.world.screenDpi = 480;
  g.frames(2);
  g.world.time().playerSpeed = 0;  // paused, the one-step button shows too
  g.frames(1);
  auto* bar = g.find("Canvas")->get<ToolbarLayout>();
  ASSERT_NE(bar, nullptr);
  bar->fingerDp = kFingerDp;
  float canvas = g.find("Canvas")->get<host::Canvas>()->scaleFactor(g.world);
  for (int columns = ToolbarLayout::kGroupColumns; columns <= 8; ++columns) {
    SCOPED_TRACE(columns);
    bar->arrange(columns);
    std::vector<Shown> buttons;
    for (auto* list : {&bar->tools, &bar->group})
      for (auto& b : *list) buttons.push_back({b->name(), *g.world.ui().controlRect(b.get())});
    ASSERT_EQ(buttons.size(), 20u);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const ScreenRect& r = buttons[i].rect;
      EXPECT_GE(r.x, 1080 - bar->reach * canvas - 0.5f) << buttons[i].name;
      EXPECT_LE(r.y + r.h, bar->depth * canvas) << buttons[i].name;
      EXPECT_GE(r.w * host::World::kBaselineDpi / 480, kFingerDp) << buttons[i].name;
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(overlap(r, buttons[j].rect)) << buttons[i].name << " on " << buttons[j].name;
    }
  }
}

// The layout follows the screen: a phone turned, or a window moved onto a denser display, lays
// the pages out again, and back where a finger's width needs nothing bigger.
TEST(PhoneSlotsChange, TheLayoutFollowsTheScreen) {
  GameWorld g(1, {host::Platform::android, nullptr, nullptr});
  auto slotPixels = [&](float dpi, int w, int h) {
    g.world.screenWidth = w;
    g.world.screenHeight = h;
    g.world.screenDpi = dpi;
    g.frames(2);
    return g.world.ui().controlRect(g.find("slot:Stick"))->h;
  };
  EXPECT_NEAR(slotPixels(160, 2340, 1080), 100, 0.01) << "big enough as it was";
  EXPECT_NEAR(slotPixels(480, 2340, 1080), 144, 0.01);
  EXPECT_NEAR(slotPixels(480, 1080, 2340), 144, 0.01) << "turned";
  EXPECT_NEAR(slotPixels(160, 2340, 1080), 100, 0.01);
}

// A label or a frame only shows: a press that starts on a body under it grabs the body.
TEST(ArenaLayoutPress, ABodyUnderAPassiveFrameIsGrabbed) {
  GameWorld g;
  g.frames(2);
  g.find("houseAdFrame")->setActive(true);
  g.frames(1);
  auto frame = g.world.ui().controlRect(g.find("houseAdFrame"));
  ASSERT_TRUE(frame.has_value());
  // The frame's top edge, above the caption and the picture.
  Vec2 edge = g.camera().screenToWorld({frame->center().x, frame->y + 3});
  host::Object* barrel = g.world.instantiate(g.find("bure1"), {edge.x, edge.y, 0}, 0);
  barrel->setActive(true);
  g.world.time().playerSpeed = 0;  // it waits there
  g.frames(1);
  g.press(edge);
  EXPECT_EQ(g.board().pressedInst.get(), barrel);
  g.release();
}

// The item list is a dialog: nothing it covers takes a press or a key, undo included.
TEST(ArenaLayoutItemList, UndoWithTheListOpenDoesNothing) {
  GameWorld g;
  app::installHistory(g.world);
  g.frames(2);
  g.clickControl("deleteAll");
  ASSERT_EQ(g.find("Stick(Clone)"), nullptr);
  g.clickControl("things");
  auto undo = g.world.ui().controlCenter(g.find("undo"));
  ASSERT_TRUE(undo.has_value());
  g.world.input().pointerEvent(host::Input::PointerAction::down, *undo);
  g.frames(1);
  g.world.input().pointerEvent(host::Input::PointerAction::up, *undo);
  g.frames(1);
  g.world.input().keyEvent({"z", true, false});
  g.frames(3);
  EXPECT_EQ(g.find("Stick(Clone)"), nullptr) << "the scene behind the list is as it was";
  g.clickControl("xButton");
  g.clickControl("undo");
  g.frames(2);
  EXPECT_NE(g.find("Stick(Clone)"), nullptr) << "with the list closed undo works";
}

}  // namespace
