#include "host/render/AtlasLayout.h"

#include <algorithm>
#include <map>

namespace host {

namespace {

// Rows across a page, filled left to right; a picture that does not fit the row in hand opens
// the next one below.
struct Shelves {
  int side, border;
  int page = 0, x = 0, y = 0, rowHeight = 0;
  std::vector<int> used{0};  ///< height used on each page

  // Places a picture of w×h (with its border); false when the page in hand is full.
  bool place(int w, int h, AtlasPlace& out) {
    int cw = w + 2 * border, ch = h + 2 * border;
    if (x + cw > side) {
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    if (y + ch > side) return false;
    out = {page, x + border, y + border};
    x += cw;
    rowHeight = std::max(rowHeight, ch);
    used[page] = std::max(used[page], y + rowHeight);
    return true;
  }
  void newPage() {
    ++page;
    x = y = rowHeight = 0;
    used.push_back(0);
  }
  bool pageEmpty() const { return used[page] == 0; }
};

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// Places the members in order; a member that finds the page full opens a fresh one when
// `spill`, or ends the attempt (false) otherwise.
bool placeAll(const std::vector<size_t>& members, const std::vector<AtlasPicture>& pictures,
              bool spill, Shelves& shelves, AtlasLayout& layout) {
  for (size_t i : members) {
    const AtlasPicture& p = pictures[i];
    if (shelves.place(p.width, p.height, layout.places[i])) continue;
    if (!spill) return false;
    shelves.newPage();
    shelves.place(p.width, p.height, layout.places[i]);
  }
  return true;
}

}  // namespace

AtlasLayout packAtlas(const std::vector<AtlasPicture>& pictures, int side, int border) {
  AtlasLayout layout;
  layout.places.resize(pictures.size());
  std::map<int, std::vector<size_t>> groups;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const AtlasPicture& p = pictures[i];
    bool fits = p.width > 0 && p.height > 0 && p.width + 2 * border <= side &&
                p.height + 2 * border <= side;
    if (fits) groups[p.group].push_back(i);
  }
  Shelves shelves{side, border};
  for (auto& [group, members] : groups) {
    std::stable_sort(members.begin(), members.end(),
                     [&](size_t a, size_t b) { return pictures[a].height > pictures[b].height; });
    Shelves before = shelves;
    if (placeAll(members, pictures, before.pageEmpty(), shelves, layout)) continue;
    shelves = before;  // the group goes whole onto a fresh page
    shelves.newPage();
    placeAll(members, pictures, true, shelves, layout);
  }
  if (shelves.pageEmpty()) shelves.used.pop_back();
  for (int used : shelves.used) layout.pageHeights.push_back(powerOfTwoAtLeast(used));
  return layout;
}

}  // namespace host
