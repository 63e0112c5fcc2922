#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "controls/FingerFit.h"
#include "controls/ItemListFit.h"
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
class Text;
}  // namespace host

/// What the item list shows: every item, one category's rows with their names, or what the
/// search finds. On the list's own control; its header (the tabs and the search field) comes
/// and goes with it.
/// Typing goes to the search while the list is open (a computer's keyboard at once, a phone's
/// on-screen keyboard after a tap on the field).
class ItemList : public host::BehaviourOf<ItemList> {
 public:
  /// One slot of the list, with what the player calls its item.
  struct Entry {
    host::Ref<host::Object> slot, nameLabel;  ///< the label sits under the slot
    std::string name, category, row;
  };
  std::vector<Entry> entries;                      ///< in the list's order; set by the scene
  std::vector<host::Ref<host::Object>> rowLabels;  ///< labels for the rows' names, reused
  host::Ref<host::Object> nothingFound;
  host::Ref<host::Object> header;
  /// Controls hidden while the list is open, and shown again when it closes.
  std::vector<host::Ref<host::Object>> covered;
  host::Ref<host::Text> searchText;
  /// The tabs, each with the category it shows ("" for all).
  std::vector<std::pair<host::Ref<host::Object>, std::string>> tabs;
  /// The lines above and under the list, and its X: on a phone they move with it.
  std::vector<host::Ref<host::Object>> lines;
  host::Ref<host::Object> closeButton;

  std::string category;  ///< the category shown; "" for all
  std::string query;     ///< the search as typed

  /// Reference pixels: from one slot to the next across and down, a slot's size, the height
  /// of the name under it, the width of the rows' names in front of their slots; the list's
  /// size.
  float step = 96, rowStep = 112, slotSize = 80, nameHeight = 30, labelWidth = 150;
  float width = 960, height = 560;
  int columns = 10;
  /// Longest search, in characters.
  static constexpr size_t kLongestQuery = 24;

  void fields(host::Fields& f) override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  /// Shows one category ("" for all).
  void show(const std::string& shownCategory);
  void setQuery(const std::string& text);
  /// A tap on the search field: the keyboard comes up.
  void onSearchClick();
  /// The slots shown now, in order.
  std::vector<host::Object*> shownSlots() const;

  /// True when `query` (ignoring case and surrounding spaces) is part of the name or of the
  /// row's name; an empty query matches everything.
  static bool matches(std::string_view name, std::string_view row, std::string_view query);

 private:
  void type();
  void relayout();
  void placeGrid(const std::vector<const Entry*>& shown);
  void placeRows(const std::vector<const Entry*>& shown);
  /// A category's row: its name and the slots after it, on more lines where it is long.
  void placeRow(const std::vector<const Entry*>& row, size_t label, float& x, size_t& line);
  /// A slot and its name in the cell whose top centre is `top`.
  void placeCell(const Entry& e, float x, float top);
  void showSearchText();
  bool wantsKeyboard() const;
  bool focused_ = false;
  /// Where the cells go on the current screen.
  ItemListFit fit_;
  ItemListFit::Area area_;
  finger::ScreenMark screen_;
};
