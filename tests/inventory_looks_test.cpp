// The inventory reads as finished: the open page's tab is marked, a closed panel leaves only its
// toggle and the bin, and every slot names its item (on hover, on a long press, and under the
// icons of the item list).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/createInstance.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "scene/ItemNames.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

host::Vec2 centreOf(GameWorld& g, const std::string& name) {
  auto at = g.world.ui().controlCenter(g.find(name));
  EXPECT_TRUE(at.has_value()) << name;
  return at.value_or(host::Vec2{});
}

// The name label as it stands: empty when hidden.
std::string named(GameWorld& g) {
  host::Object* box = g.find("slotName");
  if (!box || !box->activeInHierarchy()) return "";
  return box->children()[0]->get<host::Text>()->text;
}

TEST(InventoryLooks, TheOpenPagesTabIsMarked) {
  GameWorld g;
  g.frames(2);
  for (int page : {2, 3, 1}) {
    g.clickControl("page" + std::to_string(page));
    EXPECT_EQ(centreOf(g, "pageMark"), centreOf(g, "page" + std::to_string(page)));
  }
}

// Closed, nothing of the panel shows but its toggle and the bin: no strip at the top edge.
TEST(InventoryLooks, AClosedPanelShowsOnlyItsToggleAndTheBin) {
  GameWorld g;
  g.frames(2);
  g.clickControl("inventoryToggle");
  std::vector<std::string> drawn;
  g.world.ui().forEachControl([&](host::Object& o, const host::ScreenRect&, float) {
    auto* img = o.get<host::Image>();
    if (!img || !img->enabled) return;
    host::Object* top = &o;
    while (top->parent() && top->parent()->name() != "inventoryArea" && top->parent()->parent())
      top = top->parent();
    if (top->parent() && top->parent()->name() == "inventoryArea") drawn.push_back(top->name());
  });
  for (const std::string& name : drawn)
    EXPECT_TRUE(name == "inventoryToggle" || name == "bin") << name << " shows";
}

TEST(InventoryLooks, TheMouseOnASlotShowsItsName) {
  GameWorld g;
  g.frames(2);
  g.clickControl("page3");
  g.world.input().pointerEvent(host::Input::PointerAction::move, centreOf(g, "slot:traka1"));
  g.frames(2);
  EXPECT_EQ(named(g), "Conveyor");
  auto label = g.world.ui().controlRect(g.find("slotName"));
  auto slot = g.world.ui().controlRect(g.find("slot:traka1"));
  ASSERT_TRUE(label && slot);
  EXPECT_GE(label->y, slot->y + slot->h) << "under the slot, not over it";
  g.world.input().pointerEvent(host::Input::PointerAction::move, {700, 400});
  g.frames(2);
  EXPECT_EQ(named(g), "") << "gone once the mouse leaves";
}

// On a phone a finger names a slot by holding it; letting go then makes no copy, a tap still does.
TEST(InventoryLooks, ALongPressNamesTheSlotAndMakesNoCopy) {
  GameWorld g(1, {host::Platform::android, nullptr, nullptr});
  g.world.input().mousePresent = false;
  g.frames(2);
  host::Vec2 at = centreOf(g, "slot:puska1");
  g.world.input().pointerEvent(host::Input::PointerAction::down, at);
  g.frames(10);
  EXPECT_EQ(named(g), "") << "a short hold names nothing yet";
  g.seconds(0.6f);
  EXPECT_EQ(named(g), "Pistol");
  g.world.input().pointerEvent(host::Input::PointerAction::up, at);
  g.frames(2);
  EXPECT_EQ(g.find("puska1(Clone)"), nullptr);
  EXPECT_EQ(named(g), "");
  g.clickControl("slot:puska1");
  EXPECT_NE(g.find("puska1(Clone)"), nullptr) << "a tap makes a copy";
}

TEST(InventoryLooks, TheItemListShowsEveryNameUnderItsIcon) {
  GameWorld g;
  g.frames(2);
  g.clickControl("things");
  int named = 0;
  for (const scene::ItemName& item : scene::itemNames()) {
    host::Object* slot = g.find("list:" + std::string(item.item));
    if (!slot) continue;
    host::Object* label = g.find("name:" + std::string(item.item));
    ASSERT_NE(label, nullptr) << item.item;
    EXPECT_EQ(label->get<host::Text>()->text, item.name);
    auto words = g.world.ui().controlRect(label);
    auto icon = g.world.ui().controlRect(slot);
    ASSERT_TRUE(words && icon);
    EXPECT_GE(words->y, icon->y + icon->h - 1) << item.item;
    ++named;
  }
  EXPECT_GT(named, 40);
}

}  // namespace
