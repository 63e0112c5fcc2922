/*
 * Keeps the table of items and answers every question about names, categories, rows and searches
 * by scanning it from top to bottom. Table order is therefore also the order of the results, and
 * moving an entry can move its category or row in the lists. The table is constant and static, so
 * pointers and views into it stay valid for the whole run.
 */
#include "scene/ItemNames.h"

#include <algorithm>

#include "controls/ItemList.h"

namespace scene {

namespace {

// The names are the ones the art was drawn as (scene/art/README.md).
constexpr ItemName kItems[] = {
    {"Stick", "Stickman", "Stickmen", "Stickmen"},
    {"Stick2", "Blue stickman", "Stickmen", "Stickmen"},
    {"Stick3", "Red stickman", "Stickmen", "Stickmen"},
    {"Stick4", "Green stickman", "Stickmen", "Stickmen"},

    {"puska1", "Pistol", "Weapons", "Firearms"},
    {"puska2", "Assault rifle", "Weapons", "Firearms"},
    {"puska3", "Shotgun", "Weapons", "Firearms"},
    {"puska4", "SMG", "Weapons", "Firearms"},
    {"puska5", "Sniper rifle", "Weapons", "Firearms"},
    {"noz1", "Knife", "Weapons", "Melee"},
    {"noz2", "Machete", "Weapons", "Melee"},
    {"suriken1", "Throwing star", "Weapons", "Melee"},
    {"sekira1", "Axe", "Weapons", "Melee"},
    {"hokejStap1", "Hockey stick", "Weapons", "Melee"},
    {"kljuc1", "Wrench", "Weapons", "Melee"},
    {"soker1", "Shocker", "Weapons", "Melee"},
    {"busilica1", "Drill", "Weapons", "Melee"},
    {"spric1", "Death syringe", "Weapons", "Syringes"},
    {"spric2", "Zombie syringe", "Weapons", "Syringes"},
    {"spric3", "Ghoul syringe", "Weapons", "Syringes"},
    {"spric4", "Red-eye syringe", "Weapons", "Syringes"},
    {"spric5", "Ripper syringe", "Weapons", "Syringes"},
    {"spric6", "Poison syringe", "Weapons", "Syringes"},
    {"bure1", "Smoke barrel", "Weapons", "Explosives"},
    {"bure2", "Explosive barrel", "Weapons", "Explosives"},
    {"bomb1", "Bomb", "Weapons", "Explosives"},
    {"bomb2", "Big bomb", "Weapons", "Explosives"},
    {"top1", "Cannon", "Weapons", "Heavy weapons"},
    {"tank1", "Tank", "Weapons", "Heavy weapons"},
    {"minobacac1", "Mortar", "Weapons", "Heavy weapons"},

    {"cirkular1", "Circular saw", "Machines", "Machines"},
    {"kosacica1", "Lawn mower", "Machines", "Machines"},
    {"wash1", "Washing machine", "Machines", "Machines"},
    {"vrteska1", "Carousel", "Machines", "Machines"},
    {"ringla1", "Hot plate", "Machines", "Hazards"},
    {"lavaBucket1", "Lava bucket", "Machines", "Hazards"},
    {"sun1", "Sun", "Machines", "Hazards"},
    {"tesla1", "Tesla coil", "Machines", "Hazards"},
    {"alien1", "Alien", "Machines", "Creatures"},
    {"alienBrod1", "Flying saucer", "Machines", "Creatures"},
    {"skakaonica1", "Trampoline", "Machines", "Gadgets"},
    {"traka1", "Conveyor", "Machines", "Gadgets"},
    {"rotate1", "Rotator", "Machines", "Gadgets"},
    {"skafander", "Space helmet", "Machines", "Gadgets"},
    {"car1", "Car", "Machines", "Gadgets"},
    {"magnet1", "Magnet", "Machines", "Gadgets"},
    {"lampa1", "Lamp", "Machines", "Gadgets"},
};

constexpr std::string_view kCloneSuffix = "(Clone)";

// Cuts off one suffix at most: "puska1(Clone)" becomes "puska1", but a copy of a copy,
// "puska1(Clone)(Clone)", keeps one and is then not found in the table.
std::string_view templateOf(std::string_view itemOrCopy) {
  if (itemOrCopy.ends_with(kCloneSuffix)) itemOrCopy.remove_suffix(kCloneSuffix.size());
  return itemOrCopy;
}

// Keeps the first appearance of a value and its place, so the four "Stickmen" entries give one.
void addOnce(std::vector<std::string_view>& list, std::string_view v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

}  // namespace

std::span<const ItemName> itemNames() { return kItems; }

// The match is exact and case-sensitive, unlike the search. Callers must expect null for a name
// outside the table.
const ItemName* itemNameOf(std::string_view itemOrCopy) {
  std::string_view item = templateOf(itemOrCopy);
  for (const ItemName& n : kItems)
    if (n.item == item) return &n;
  return nullptr;
}

std::string_view shortName(std::string_view itemOrCopy) {
  const ItemName* n = itemNameOf(itemOrCopy);
  // The fallback is the caller's own text with any "(Clone)" still on it. That view lives only as
  // long as the caller's string does.
  return n ? n->name : itemOrCopy;
}

// Gives "Stickmen", "Weapons", "Machines", in order of first appearance.
std::vector<std::string_view> itemCategories() {
  std::vector<std::string_view> out;
  for (const ItemName& n : kItems) addOnce(out, n.category);
  return out;
}

// For "Weapons" this gives Firearms, Melee, Syringes, Explosives and Heavy weapons; an unknown
// category gives an empty list.
std::vector<std::string_view> itemRows(std::string_view category) {
  std::vector<std::string_view> out;
  for (const ItemName& n : kItems)
    if (n.category == category) addOnce(out, n.row);
  return out;
}

// The rule itself is ItemList's, so both searches agree. The template name is not passed on, so
// "puska" does not find the pistol.
bool matchesSearch(const ItemName& item, std::string_view query) {
  return ItemList::matches(item.name, item.row, query);
}

// The pointers refer to the table itself and need no freeing; "barrel" yields the entries of
// "bure1" and "bure2".
std::vector<const ItemName*> searchItems(std::string_view query) {
  std::vector<const ItemName*> out;
  for (const ItemName& n : kItems)
    if (matchesSearch(n, query)) out.push_back(&n);
  return out;
}

}  // namespace scene
