/*
 * Drives the item list by clicks, typed text and backspaces, then reads which slots remain shown.
 * Text and keys are queued on the world's input and the list is read a frame later, so each step
 * of typing is followed by a frame. The tab and the search narrow the list together, and closing
 * it clears the search. On a phone the search field must be tapped before it takes text.
 */
#include <gtest/gtest.h>

#include "controls/ItemList.h"
#include "host/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

class ItemListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.frames(2);
    g.clickControl("things");
  }
  ItemList& list() { return *g.find("invList")->get<ItemList>(); }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    // Cuts the five characters of "list:", so "list:bomb1" becomes "bomb1".
    for (host::Object* slot : list().shownSlots()) out.push_back(slot->name().substr(5));
    return out;
  }
  void type(const std::string& text) {
    g.world.input().textEvent(text);
    g.frames(1);
  }
  GameWorld g;
};

TEST_F(ItemListTest, OpensOnEveryItemAndATabShowsItsRowsByName) {
  EXPECT_EQ(shown().size(), 47u);
  EXPECT_TRUE(g.find("invHeader")->activeSelf());
  g.clickControl("listTab:Machines");
  std::vector<std::string> machines = shown();
  EXPECT_EQ(machines.size(), 17u);
  EXPECT_EQ(machines.front(), "cirkular1");
  std::vector<std::string> rows;
  // Weapons fills five rows but Machines only four, so the fifth label is hidden and skipped.
  for (int i = 1; i <= 5; ++i)
    if (host::Object* label = g.find("rowLabel" + std::to_string(i)); label->activeSelf())
      rows.push_back(label->get<host::Text>()->text);
  EXPECT_EQ(rows, (std::vector<std::string>{"Machines", "Hazards", "Creatures", "Gadgets"}));
  // A row's slots sit on its label's line, after it.
  auto label = *g.world.ui().controlRect(g.find("rowLabel2"));
  auto plate = *g.world.ui().controlRect(g.find("list:ringla1"));
  EXPECT_NEAR(label.center().y, plate.center().y, 1);
  EXPECT_LT(label.center().x, plate.center().x);
  g.clickControl("listTab:All");
  EXPECT_EQ(shown().size(), 47u);
}

TEST_F(ItemListTest, TypingFiltersAsOneTypesAndBackspaceTakesBack) {
  type("b");
  size_t withB = shown().size();
  type("om");
  EXPECT_EQ(shown(), (std::vector<std::string>{"bomb1", "bomb2"}));
  // Without this the test could pass with "b" alone already finding just the two bombs.
  EXPECT_LT(2u, withB);
  // Two backspaces within one frame must both count: "bom" goes back to "b".
  g.world.input().keyEvent({"backspace"});
  g.world.input().keyEvent({"backspace"});
  g.frames(1);
  EXPECT_EQ(list().query, "b");
  EXPECT_EQ(shown().size(), withB);
  type("qqq");
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(g.find("nothingFound")->activeSelf());
  // Closing forgets the search: the list opens on everything again.
  g.clickControl("xButton");
  EXPECT_FALSE(g.find("invHeader")->activeSelf());
  EXPECT_FALSE(g.world.input().textInputWanted);
  g.clickControl("things");
  EXPECT_EQ(shown().size(), 47u);
}

TEST_F(ItemListTest, ASearchLooksInsideTheTabShownAndSlotsStillSpawn) {
  g.clickControl("listTab:Weapons");
  type("syringe");
  EXPECT_EQ(shown().size(), 6u);
  g.clickControl("list:spric3");
  EXPECT_NE(g.find("spric3(Clone)"), nullptr);
  // The search outlives the change of tab: "syringe" is still in force and no stickman matches it.
  g.clickControl("listTab:Stickmen");
  EXPECT_TRUE(shown().empty());
}

TEST_F(ItemListTest, KeepsTheSearchShortAndTakesNoControlCharacters) {
  // The tab and the \x01 are dropped, which leaves "ab" and 40 x's, cut at the longest length
  // allowed.
  type("a\tb\x01" + std::string(40, 'x'));
  EXPECT_EQ(list().query, "ab" + std::string(ItemList::kLongestQuery - 2, 'x'));
  type("\xc3\xa9");  // é: one character, two bytes
  // The field is full, so the é is refused whole, not cut to its first byte.
  EXPECT_EQ(list().query.size(), ItemList::kLongestQuery);
  g.world.input().keyEvent({"backspace"});
  g.frames(1);
  type("\xc3\xa9");
  // One character was freed, and that is room enough for é although it takes two bytes: the limit
  // is not a strict count of bytes.
  EXPECT_EQ(list().query.substr(list().query.size() - 2), "\xc3\xa9");
  g.world.input().keyEvent({"backspace"});
  g.frames(1);
  // The backspace has to take both bytes of é; taking one would leave a broken character behind.
  EXPECT_EQ(list().query.size(), ItemList::kLongestQuery - 1);
}

TEST(ItemListPhone, TheKeyboardComesUpOnlyForATapOnTheField) {
  GameWorld g(1, {host::Platform::android});
  g.frames(2);
  g.clickControl("things");
  EXPECT_FALSE(g.world.input().textInputWanted);
  // Text that arrives before the field is tapped must not reach the search.
  g.world.input().textEvent("bomb");
  g.frames(1);
  EXPECT_EQ(g.find("invList")->get<ItemList>()->query, "");
  g.clickControl("listSearch");
  EXPECT_TRUE(g.world.input().textInputWanted);
  g.world.input().textEvent("bomb");
  g.frames(1);
  EXPECT_EQ(g.find("invList")->get<ItemList>()->shownSlots().size(), 2u);
}

TEST(PageTitles, EachPageIsNamedAfterTheCategoryItOpensWith) {
  GameWorld g;
  g.frames(2);
  auto title = [&] { return g.find("pageTitle")->get<host::Text>()->text; };
  EXPECT_EQ(title(), "Stickmen");
  g.clickControl("page2");
  g.frames(1);
  EXPECT_EQ(title(), "Weapons");
  g.clickControl("page3");
  g.frames(1);
  EXPECT_EQ(title(), "Machines");
}

}  // namespace
