#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace scene {

/// What the player calls an item: its short name, the category it is filed under ("Stickmen",
/// "Weapons", "Machines") and the row within that category ("Firearms", "Explosives", ...).
/// The inventory, the item list, its search and the slots' names all read this one table.
struct ItemName {
  std::string_view item;  ///< the template's name, as the slots and copies know it
  std::string_view name;
  std::string_view category;
  std::string_view row;
};

/// Every item of the inventory, grouped by category and row in the order the item list shows.
std::span<const ItemName> itemNames();
/// The entry of a template ("puska1") or of one of its copies ("puska1(Clone)"), or null.
const ItemName* itemNameOf(std::string_view itemOrCopy);
/// The short name of a template or copy; the text itself when the table does not know it.
std::string_view shortName(std::string_view itemOrCopy);

/// The categories in order, and the rows of one category in order.
std::vector<std::string_view> itemCategories();
std::vector<std::string_view> itemRows(std::string_view category);

/// True when `query` (ignoring case and surrounding spaces) is part of the item's name or of its
/// row's name; an empty query matches everything.
bool matchesSearch(const ItemName& item, std::string_view query);
/// The entries that match, in table order.
std::vector<const ItemName*> searchItems(std::string_view query);

}  // namespace scene
