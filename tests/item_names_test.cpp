/*
 * Checks the table that gives each item its shown name, category and row, and the lookups and
 * search built on it. The table is compared with the inventory pages and with the templates of a
 * real game world, so an item added in one place alone fails here. Order counts as well, because
 * the list is drawn in the order of the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scene/Controls.h"
#include "scene/ItemNames.h"
#include "tests/support/GameFixture.h"

namespace {

// Keeps the order of the search, so the comparisons below check the order of the results too.
std::vector<std::string> namesOf(const std::vector<const scene::ItemName*>& found) {
  std::vector<std::string> out;
  for (const scene::ItemName* n : found) out.emplace_back(n->name);
  return out;
}

// The table and the inventory list the same items, each once, and every entry is a template of
// the default scene.
TEST(ItemNames, EveryInventoryItemHasOneEntryAndEveryEntryATemplate) {
  // Multisets keep repeats: an item put on two pages counts twice here but once in the table, and
  // the comparison fails. Row breaks are layout marks, not items, and are left out.
  std::multiset<std::string> onPages, inTable;
  for (const auto& page : scene::inventoryPages())
    for (const std::string& item : page)
      if (item != scene::kRowBreak) onPages.insert(item);
  std::set<std::string> names;
  for (const scene::ItemName& n : scene::itemNames()) {
    inTable.emplace(n.item);
    // emplace() reports false in second when the name is already there.
    EXPECT_TRUE(names.emplace(n.name).second) << "two items called " << n.name;
    EXPECT_FALSE(n.category.empty() || n.row.empty()) << n.item;
  }
  EXPECT_EQ(onPages, inTable);
  game_test::GameWorld g;
  for (const scene::ItemName& n : scene::itemNames())
    EXPECT_NE(g.find(std::string(n.item)), nullptr) << n.item;
}

TEST(ItemNames, CategoriesAndRowsKeepTheListOrder) {
  EXPECT_EQ(scene::itemCategories(),
            (std::vector<std::string_view>{"Stickmen", "Weapons", "Machines"}));
  EXPECT_EQ(scene::itemRows("Weapons"),
            (std::vector<std::string_view>{"Firearms", "Melee", "Syringes", "Explosives",
                                           "Heavy weapons"}));
  EXPECT_EQ(scene::itemRows("Machines"),
            (std::vector<std::string_view>{"Machines", "Hazards", "Creatures", "Gadgets"}));
  // A category's items sit together, so the list can draw it as one block.
  std::string_view last;
  // Holds the categories already left behind. With Stickmen, Weapons, Stickmen, the return to
  // Stickmen finds it in here and fails.
  std::set<std::string_view> closed;
  for (const scene::ItemName& n : scene::itemNames()) {
    if (n.category != last) {
      EXPECT_FALSE(closed.count(n.category)) << n.category << " is split";
      closed.insert(last);
      last = n.category;
    }
  }
}

TEST(ItemNames, CopiesAreNamedAfterTheirTemplate) {
  EXPECT_EQ(scene::shortName("puska1(Clone)"), "Pistol");
  EXPECT_EQ(scene::shortName("tesla1"), "Tesla coil");
  // A name without an entry comes back whole, suffix included.
  EXPECT_EQ(scene::shortName("blood(Clone)"), "blood(Clone)");
  EXPECT_EQ(scene::itemNameOf("(Clone)"), nullptr);
}

struct Query {
  const char* text;
  std::vector<std::string> found;
};

class ItemSearch : public ::testing::TestWithParam<Query> {};

TEST_P(ItemSearch, FindsByNameOrRowIgnoringCase) {
  EXPECT_EQ(namesOf(scene::searchItems(GetParam().text)), GetParam().found);
}

// Beside plain names these cover capitals, spaces around the word, a row's name that brings its
// whole row, and a word that finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Queries, ItemSearch,
    ::testing::Values(Query{"bomb", {"Bomb", "Big bomb"}}, Query{"SAW", {"Circular saw"}},
                      Query{"  rifle ", {"Assault rifle", "Sniper rifle"}},
                      Query{"explosives", {"Smoke barrel", "Explosive barrel", "Bomb", "Big bomb"}},
                      Query{"zombie", {"Zombie syringe"}}, Query{"xyz", {}},
                      Query{"tesla", {"Tesla coil"}}),
    [](const auto& info) {
      // GoogleTest wants distinct test names without spaces, so "  rifle " becomes "rifle". The
      // cast is there because isalnum() is undefined for negative values.
      std::string n;
      for (char c : std::string(info.param.text))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
      return n;
    });

TEST(ItemSearch, AnEmptyQueryFindsEverything) {
  EXPECT_EQ(scene::searchItems("").size(), scene::itemNames().size());
  // Spaces alone count as no query at all.
  EXPECT_EQ(scene::searchItems("   ").size(), scene::itemNames().size());
}

}  // namespace
