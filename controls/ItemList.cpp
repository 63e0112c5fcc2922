#include "controls/ItemList.h"

#include <algorithm>
#include <cctype>

#include "director/Texts.h"
#include "host/core/Application.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

STICKBOX_BEHAVIOUR(ItemList);
STICKBOX_HANDLER(ItemList, onSearchClick);

namespace {
// The tab shown is lit; the others are plain.
constexpr host::Color kLit{1, 0.85f, 0.35f, 1}, kPlain{1, 1, 1, 1};
constexpr host::Color kTyped{0.11f, 0.11f, 0.12f, 1}, kHint{0.45f, 0.47f, 0.5f, 1};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Characters in the text, UTF-8 continuation bytes not counted.
size_t characters(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void dropLastCharacter(std::string& s) {
  while (!s.empty() && (s.back() & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

void place(host::Object* o, host::Vec2 at) {
  if (auto* rect = o ? o->get<host::UiRect>() : nullptr) rect->anchoredPosition = at;
}
}  // namespace

void ItemList::fields(host::Fields& f) {
  f("category", category);
  f("query", query);
  f("step", step);
  f("rowStep", rowStep);
  f("labelWidth", labelWidth);
  f("columns", columns);
}

bool ItemList::matches(std::string_view name, std::string_view row, std::string_view query) {
  query = trimmed(query);
  return query.empty() || containsIgnoringCase(name, query) || containsIgnoringCase(row, query);
}

// A computer's keyboard types into the search as soon as the list is open; a phone's comes up
// only when the field is tapped, so it never covers the list unasked.
bool ItemList::wantsKeyboard() const {
  host::Platform p = world().app().platform;
  return focused_ || (p != host::Platform::android && p != host::Platform::ios);
}

void ItemList::onEnable() {
  focused_ = false;
  if (host::Object* h = header.get()) h->setActive(true);
  for (auto& c : covered)
    if (host::Object* o = c.get()) o->setActive(false);
  relayout();
}

void ItemList::onDisable() {
  focused_ = false;
  if (host::Object* h = header.get()) h->setActive(false);
  for (auto& c : covered)
    if (host::Object* o = c.get()) o->setActive(true);
  world().input().textInputWanted = false;
  if (!query.empty()) setQuery("");
}

void ItemList::onSearchClick() {
  focused_ = true;
  showSearchText();
}

void ItemList::update() {
  if (screen_.changed(world())) relayout();
  world().input().textInputWanted = wantsKeyboard();
  if (wantsKeyboard()) type();
}

void ItemList::type() {
  const host::Input& in = world().input();
  std::string text = query;
  for (char c : in.textTyped())
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) text += c;
  for (const host::KeyPress& k : in.keysDown()) {
    if (k.name == "backspace") dropLastCharacter(text);
    if (k.name == "return" || k.name == "enter") focused_ = false;
  }
  while (characters(text) > kLongestQuery) dropLastCharacter(text);
  if (text != query) setQuery(text);
}

void ItemList::show(const std::string& shownCategory) {
  category = shownCategory;
  relayout();
}

void ItemList::setQuery(const std::string& text) {
  query = text;
  relayout();
}

std::vector<host::Object*> ItemList::shownSlots() const {
  std::vector<host::Object*> out;
  for (const Entry& e : entries)
    if (host::Object* s = e.slot.get(); s && s->activeSelf()) out.push_back(s);
  return out;
}

// A search shows what it finds as one grid, whatever the tab; a tab without a search shows its
// category row by row, each row with its name; "all" shows every item as one grid.
void ItemList::relayout() {
  area_ = fit_.fit(*this);
  std::vector<const Entry*> shown;
  for (const Entry& e : entries) {
    bool in = (category.empty() || e.category == category) && matches(e.name, e.row, query);
    for (auto* r : {&e.slot, &e.nameLabel})
      if (host::Object* o = r->get()) o->setActive(in);
    if (in) shown.push_back(&e);
  }
  for (auto& label : rowLabels)
    if (host::Object* o = label.get()) o->setActive(false);
  if (!category.empty() && trimmed(query).empty())
    placeRows(shown);
  else
    placeGrid(shown);
  if (host::Object* none = nothingFound.get()) none->setActive(shown.empty());
  for (auto& [tab, tabCategory] : tabs)
    if (auto* image = tab ? tab->get<host::Image>() : nullptr)
      image->color = tabCategory == category ? kLit : kPlain;
  showSearchText();
}

void ItemList::placeCell(const Entry& e, float x, float top) {
  place(e.slot.get(), {x, top - slotSize / 2});
  place(e.nameLabel.get(), {x, top - slotSize - nameHeight / 2 - 1});
}

void ItemList::placeGrid(const std::vector<const Entry*>& shown) {
  auto across = static_cast<size_t>(std::max(area_.columns, 1));
  for (size_t i = 0; i < shown.size(); ++i) {
    float col = static_cast<float>(i % across);
    float row = static_cast<float>(i / across);
    placeCell(*shown[i], -area_.width / 2 + step / 2 + col * step,
              area_.height / 2 - row * rowStep);
  }
}

// Each row of the category on a line of its own; on a phone a row goes on after the last where
// the line has the room for it, and over more lines where it is longer than one.
void ItemList::placeRows(const std::vector<const Entry*>& shown) {
  size_t line = 0, label = 0;
  float x = 0;  // from the list's left edge, along the line
  std::vector<const Entry*> row;
  for (size_t i = 0; i <= shown.size(); ++i) {
    if (!row.empty() && (i == shown.size() || shown[i]->row != row.back()->row)) {
      placeRow(row, label++, x, line);
      row.clear();
    }
    if (i < shown.size()) row.push_back(shown[i]);
  }
}

void ItemList::placeRow(const std::vector<const Entry*>& row, size_t label, float& x,
                        size_t& line) {
  float width = labelWidth + static_cast<float>(row.size()) * step;
  if (x > 0 && !(area_.shareLines && x + width <= area_.width)) ++line, x = 0;
  float left = -area_.width / 2 + x, top = area_.height / 2 - static_cast<float>(line) * rowStep;
  if (label < rowLabels.size())
    if (host::Object* o = rowLabels[label].get()) {
      o->setActive(true);
      place(o, {left + labelWidth / 2, top - slotSize / 2});
      if (auto* text = o->get<host::Text>()) text->text = row.front()->row;
    }
  float cell = labelWidth;
  for (const Entry* e : row) {
    if (cell > labelWidth && x + cell + step > area_.width) {
      ++line, cell = labelWidth;
      top = area_.height / 2 - static_cast<float>(line) * rowStep;
    }
    placeCell(*e, left + cell + step / 2, top);
    cell += step;
  }
  x += cell;
}

void ItemList::showSearchText() {
  host::Text* text = searchText.get();
  if (!text) return;
  bool typing = wantsKeyboard() && isActiveAndEnabled();
  if (query.empty()) {
    text->text = typing ? texts::say("Type a name") + "|" : texts::say("Search");
    text->color = kHint;
  } else {
    text->text = query + (typing ? "|" : "");
    text->color = kTyped;
  }
}
