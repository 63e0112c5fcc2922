#include <algorithm>

#include "controls/InventoryLayout.h"
#include "controls/ItemList.h"
#include "controls/ListTab.h"
#include "controls/PageTabs.h"
#include "controls/PageTitle.h"
#include "controls/SlotNames.h"
#include "controls/ToolbarLayout.h"
#include "controls/bin.h"
#include "controls/cameraButton.h"
#include "controls/createInstance.h"
#include "director/Texts.h"
#include "director/display.h"
#include "host/core/Assets.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "scene/Controls.h"
#include "scene/ExplosiveTemplates.h"
#include "scene/ItemNames.h"
#include "scene/Playfield.h"
#include "scene/UiBuild.h"
#include "stickmen/StickmanKinds.h"

namespace scene {

namespace {
// The inventory is laid out in units of a 1080-high screen inside a container scaled to fit.
constexpr float kInventoryScale = 720.0f / 1080.0f;
constexpr float kPanelX = InventoryLayout::kPanelX, kSlot = InventoryLayout::kSlot;
constexpr float kPageWidth =
    InventoryLayout::kColumns * InventoryLayout::kSlotStep + InventoryLayout::kBorder;
constexpr float kListSlot = 80, kListStep = 96, kListColumns = 10, kListRows = 5;
// A row of the item list: the slot with its name under it, on up to two lines. The list starts
// under the toolbar and the house ad and ends above the bottom edge.
constexpr float kListRowStep = 112, kListName = 30, kListNameFont = 14, kListDown = -56;

// A small standing figure made of the kind's own part pictures.
void addStickmanIcon(host::World& world, host::Object* slot, const std::string& prefix,
                     float size) {
  struct Piece {
    const char* part;
    host::Vec2 at, box;
  };
  const Piece pieces[] = {
      {"lowerleg", {0, -0.3f}, {0.09f, 0.25f}},     {"upperleg", {0, -0.08f}, {0.09f, 0.25f}},
      {"pelvis", {0, 0.05f}, {0.12f, 0.2f}},        {"torso", {0, 0.2f}, {0.12f, 0.3f}},
      {"upperarm", {0.02f, 0.22f}, {0.08f, 0.22f}}, {"head", {0, 0.36f}, {0.26f, 0.26f}}};
  // The figure reaches from 0.425 below the centre to 0.49 above it: shrunk and lowered so the
  // head stays inside the frame.
  constexpr float kFit = 0.76f, kLift = 0.0325f;
  for (const Piece& p : pieces)
    makeControl(
        world, p.part, slot,
        {{0.5f, 0.5f}, (p.at - host::Vec2{0, kLift}) * (kFit * size), p.box * (kFit * size)},
        world.assets().sprite(prefix + "_" + p.part));
}

// The item's short name under its slot ("name:<item>", beside the slot in the list, so the slot
// holds its picture alone), wrapped onto two lines where it is long.
host::Object* nameUnder(host::World& world, host::Object* list, const std::string& item,
                        host::Vec2 slotAt) {
  host::Object* label = makeControl(world, "name:" + item, list,
                                    {{0.5f, 0.5f},
                                     {slotAt.x, slotAt.y - kListSlot / 2 - kListName / 2 - 1},
                                     {kListStep - 6, kListName}});
  auto* text = label->add<host::Text>();
  text->text = std::string(shortName(item));
  text->fontSize = kListNameFont;
  text->color = {0.92f, 0.94f, 0.97f, 1};
  return label;
}

// A page and its slots; the layout sets them out for the screen, a new row for each kind.
host::Object* makePage(host::World& world, host::Object* parent, int index,
                       const std::vector<std::string>& items, InventoryLayout& layout) {
  Place place{{0, 1}, {kPanelX, 0}, {kPageWidth, kSlot}, {0, 1}};
  host::Object* page = makeControl(world, "invL" + std::to_string(index), parent, place,
                                   world.assets().sprite("page"));
  layout.pages.emplace_back(page);
  int kind = 0;
  for (const std::string& item : items) {
    if (item == kRowBreak) {
      ++kind;
      continue;
    }
    layout.slots.emplace_back(makeSlot(world, page, "slot", item, {}, kSlot));
    layout.slotPage.push_back(index - 1);
    layout.slotKind.push_back(kind);
  }
  return page;
}

// The list's header hangs from the top edge under the toolbar, as the panel does: the search
// field over the panel (dimmed behind the list), then a tab for every item and one per
// category, clear of the time controls. In the list: the rows' names and what an empty search
// says.
void buildListHeader(host::World& world, host::Object* canvas, host::Object* list,
                     ItemList& filter) {
  constexpr host::Vec2 kTab{146, 44}, kField{260, 44};
  constexpr float kTop = 98, kFieldLeft = 180, kTabLeft = 452, kTabStep = 150;
  constexpr host::Color kDark{0.11f, 0.11f, 0.12f, 1}, kWhite{1, 1, 1, 1};
  host::Object* header = makeFullControl(world, "invHeader", canvas);
  filter.header = host::Ref<host::Object>(header);
  std::vector<std::string> shown{""};
  for (std::string_view c : itemCategories()) shown.emplace_back(c);
  for (size_t i = 0; i < shown.size(); ++i) {
    std::string word = shown[i].empty() ? "All" : shown[i];
    host::Vec2 at{kTabLeft + kTab.x / 2 + static_cast<float>(i) * kTabStep, -kTop};
    host::Object* tab = makeControl(world, "listTab:" + word, header, {{0, 1}, at, kTab},
                                    world.assets().sprite("button"));
    makeLabel(world, "label", tab, {{0.5f, 0.5f}, {}, kTab}, texts::say(word), 22, kDark);
    auto* behaviour = tab->add<ListTab>();
    behaviour->category = shown[i];
    behaviour->list = host::Ref<ItemList>(&filter);
    bindClick(tab, behaviour, "onTabClick");
    filter.tabs.push_back({host::Ref<host::Object>(tab), shown[i]});
  }
  host::Object* field =
      makeControl(world, "listSearch", header, {{0, 1}, {kFieldLeft + kField.x / 2, -kTop}, kField},
                  world.assets().sprite("button"));
  host::Object* typed =
      makeLabel(world, "text", field, {{0.5f, 0.5f}, {}, {kField.x - 36, kField.y}}, "Search", 22,
                kDark, host::Text::left);
  filter.searchText = host::Ref<host::Text>(typed->get<host::Text>());
  bindClick(field, &filter, "onSearchClick");
  header->setActive(false);
  for (int i = 0; i < 5; ++i)
    filter.rowLabels.emplace_back(makeLabel(world, "rowLabel" + std::to_string(i + 1), list,
                                            {{0.5f, 0.5f}, {}, {filter.labelWidth - 10, 40}}, "",
                                            22, kWhite));
  filter.nothingFound = host::Ref<host::Object>(
      makeLabel(world, "nothingFound", list, {{0.5f, 0.5f}, {}, {filter.width, 60}},
                texts::say("Nothing by that name"), 28, kWhite));
}

}  // namespace

// A page is named after the category of its first item: "Stickmen", "Weapons", "Machines".
std::vector<std::string> pageTitles() {
  std::vector<std::string> out;
  for (const auto& page : inventoryPages()) {
    const ItemName* first = nullptr;
    for (const std::string& item : page)
      if (!first) first = itemNameOf(item);
    out.push_back(first ? texts::say(first->category) : "");
  }
  return out;
}

// Page 1 is stickmen and firearms, page 2 hand weapons, syringes and explosives, page 3 machines,
// hazards and creatures, heavy weapons and gadgets; on pages 2 and 3 each kind starts a row of
// its own.
std::vector<std::vector<std::string>> inventoryPages() {
  return {{"Stick", "Stick2", "Stick3", "Stick4", "puska1", "puska2", "puska3", "puska4", "puska5"},
          {"noz1",      "noz2",    "suriken1", "sekira1", "hokejStap1", "kljuc1", "soker1",
           "busilica1", kRowBreak, "spric1",   "spric2",  "spric3",     "spric4", "spric5",
           "spric6",    kRowBreak, "bure1",    "bure2",   "bomb1",      "bomb2"},
          {"cirkular1",   "kosacica1", "wash1",     "vrteska1", kRowBreak,    "ringla1",
           "lavaBucket1", "sun1",      "tesla1",    "alien1",   "alienBrod1", "skakaonica1",
           "traka1",      "rotate1",   "skafander", kRowBreak,  "top1",       "tank1",
           "minobacac1",  kRowBreak,   "car1",      "magnet1",  "lampa1"}};
}

host::Object* makeSlot(host::World& world, host::Object* parent, const std::string& prefix,
                       const std::string& item, host::Vec2 at, float size) {
  host::Object* slot = makeControl(world, prefix + ":" + item, parent,
                                   {{0.5f, 0.5f}, at, {size, size}}, world.assets().sprite("slot"));
  auto* maker = slot->add<createInstance>();
  maker->realItem = host::Ref<host::Object>(world.find(item));
  maker->swish = world.assets().clip("swish");
  maker->itemName = std::string(shortName(item));
  maker->spawnMinX = kPlaceMin.x;
  maker->spawnMaxX = kPlaceMax.x;
  bindClick(slot, maker, "OnClickCreate");
  if (const stickman::Kind* kind = stickman::kindOfTemplate(item))
    addStickmanIcon(world, slot, std::string(kind->art), size);
  else
    addIcon(world, slot, world.assets().sprite(item), 0.75f);
  return slot;
}

void buildInventory(host::World& world, display&, ControlRefs& refs) {
  host::Object* area = makeFullControl(world, "inventoryArea", refs.canvas);
  auto* rect = area->get<host::UiRect>();
  rect->pivot = {0, 1};
  rect->scale = {kInventoryScale, kInventoryScale};

  auto* layout = area->add<InventoryLayout>();
  refs.inventoryLayout = layout;
  auto pages = inventoryPages();
  for (int i = 0; i < 3; ++i) refs.pages[i] = makePage(world, area, i + 1, pages[i], *layout);
  refs.pages[1]->setActive(false);
  refs.pages[2]->setActive(false);

  // The header strip; it slides up out of view when the panel closes and down for the taller
  // pages. It only carries the layout: the tabs' own strip is what shows, so no empty bar stays
  // under the tabs of a tall page and no sliver at the top edge of a closed panel.
  refs.inventoryBG =
      makeControl(world, "inventoryBG", area, {{0, 1}, {kPanelX, -1.2f}, {kPageWidth, 64}, {0, 1}});
  // The page buttons stay where the finger found them, whichever page is shown: they sit on a
  // strip of their own, shown while the panel is open.
  refs.lineInventory = makeControl(world, "lineInventory", area,
                                   {{0, 1}, {kPanelX, -1.2f}, {kPageWidth, 64}, {0, 1}},
                                   world.assets().sprite("panel"));
  // The open page's tab has a lit mark behind it.
  host::Object* mark = makeControl(world, "pageMark", refs.lineInventory,
                                   {{0, 0.5f}, {40, 0}, {62, 62}}, world.assets().sprite("button"));
  if (auto* lit = mark->get<host::Image>()) {
    lit->color = {1, 0.8f, 0.25f, 1};
    lit->raycastTarget = false;
  }
  auto* tabs = refs.lineInventory->add<PageTabs>();
  tabs->mark = host::Ref<host::Object>(mark);
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    host::Object* button = makeControl(world, "page" + n, refs.lineInventory,
                                       {{0, 0.5f}, {40 + (i - 1) * 70.0f, 0}, {56, 56}},
                                       world.assets().sprite("icon_page" + n));
    refs.cameraButtons.push_back({button, "onInventory" + n + "Click"});
    tabs->tabs.emplace_back(button);
  }
  host::Object* title =
      makeLabel(world, "pageTitle", refs.lineInventory, {{1, 0.5f}, {-14, 0}, {500, 40}, {1, 0.5f}},
                "", 23, {1, 1, 1, 1}, host::Text::right);
  title->add<PageTitle>()->titles = pageTitles();
  host::Object* line =
      makeControl(world, "line", refs.lineInventory, {{0.5f, 0}, {0, -3}, {kPageWidth, 6}},
                  world.assets().sprite("line_white"));

  host::Object* toggle = makeControl(world, "inventoryToggle", area,
                                     {{0, 1}, {kPanelX + kPageWidth + 50, -45}, {80, 80}},
                                     world.assets().sprite("icon_inventory"));
  refs.cameraButtons.push_back({toggle, "onEnableInventoryClick"});

  refs.bin = makeControl(world, "bin", area, {{0, 1}, {kPanelX, -398}, {120, 140}, {0, 1}},
                         world.assets().sprite("bin"));
  refs.bin->add<bin>()->puff = host::Ref<host::Object>(world.find(kSmokeTemplate));
  // Under the panel the tall pages would push the bin down onto the ground: beside them, under
  // the toggle, it stays in the sky.
  refs.binBesideTallPages = {kPanelX + kPageWidth + 10, -100};

  layout->tabStrip = host::Ref<host::Object>(refs.lineInventory);
  layout->headerStrip = host::Ref<host::Object>(refs.inventoryBG);
  layout->tabLine = host::Ref<host::Object>(line);
  layout->toggle = host::Ref<host::Object>(toggle);
  layout->bin = host::Ref<host::Object>(refs.bin);
  layout->standingFrom = refs.standingFrom;
  layout->restingTop = kGroundTop + kRestingStrip;
  layout->apply({});
}

void finishInventoryLayout(ControlRefs& refs) {
  InventoryLayout* layout = refs.inventoryLayout;
  if (!layout) return;
  layout->toolbarReach = refs.toolbarReach;
  layout->bandDepth = kTopBandDepth;
  layout->toolbar = host::Ref<ToolbarLayout>(refs.toolbarLayout);
  if (refs.houseAd) {
    layout->houseAd = host::Ref<host::Object>(refs.houseAd);
    layout->houseAdBeside = refs.houseAd->get<host::UiRect>()->anchoredPosition;
    // Under the toolbar's left end, beside the time group.
    layout->houseAdUnderToolbar = {-refs.toolbarReach, -(kToolMargin + kToolStep)};
  }
  for (auto& [control, handler] : refs.cameraButtons)
    if (control->name() == "inventoryToggle")
      layout->panelButton = host::Ref<cameraButton>(control->get<cameraButton>());
}

void buildSlotNames(host::World& world, ControlRefs& refs) {
  host::Object* box =
      makeControl(world, "slotName", refs.canvas, {{0, 1}, {0, 0}, {120, 36}, {0.5f, 1}},
                  world.assets().sprite("panel"));
  if (auto* backing = box->get<host::Image>()) backing->raycastTarget = false;
  auto* text = makeFullControl(world, "text", box)->add<host::Text>();
  text->fontSize = 20;
  text->color = {1, 1, 1, 1};
  box->setActive(false);
  refs.canvas->add<SlotNames>()->label = host::Ref<host::Object>(box);
}

void buildItemList(host::World& world, display& d, ControlRefs& refs) {
  host::Object* bg = makeFullControl(world, "invBG", refs.canvas);
  bg->add<host::Image>()->sprite = world.assets().sprite("panel");

  float width = kListColumns * kListStep, height = kListRows * kListRowStep;
  host::Object* list =
      makeControl(world, "invList", refs.canvas, {{0.5f, 0.5f}, {0, kListDown}, {width, height}});
  auto* filter = list->add<ItemList>();
  filter->step = kListStep;
  filter->rowStep = kListRowStep;
  filter->slotSize = kListSlot;
  filter->nameHeight = kListName;
  filter->width = width;
  filter->height = height;
  filter->columns = static_cast<int>(kListColumns);
  for (const ItemName& n : itemNames()) {
    std::string item(n.item);
    host::Object* slot = makeSlot(world, list, "list", item, {}, kListSlot);
    filter->entries.push_back({host::Ref<host::Object>(slot),
                               host::Ref<host::Object>(nameUnder(world, list, item, {})),
                               std::string(n.name), std::string(n.category), std::string(n.row)});
  }
  buildListHeader(world, refs.canvas, list, *filter);
  for (host::Object* o : refs.coveredByList) filter->covered.emplace_back(o);
  host::Object* lines[2];
  for (int i = 0; i < 2; ++i) {
    float y = kListDown + (i == 0 ? height / 2 + 2 : -height / 2 - 4);
    lines[i] = makeControl(world, "invLine" + std::to_string(i + 1), refs.canvas,
                           {{0.5f, 0.5f}, {0, y}, {width, 4}}, world.assets().sprite("line_white"));
    if (auto* rule = lines[i]->get<host::Image>()) rule->raycastTarget = false;  // not a control
  }
  host::Object* x = makeControl(world, "xButton", refs.canvas, {{1, 1}, {-50, -50}, {72, 72}},
                                world.assets().sprite("icon_close"));
  refs.cameraButtons.push_back({x, "OnClickXButton"});
  filter->lines = {host::Ref<host::Object>(lines[0]), host::Ref<host::Object>(lines[1])};
  filter->closeButton = host::Ref<host::Object>(x);

  d.invBG = host::Ref<host::Object>(bg);
  d.invList = host::Ref<host::Object>(list);
  d.invLines = {host::Ref<host::Object>(lines[0]), host::Ref<host::Object>(lines[1])};
  d.xButton = host::Ref<host::Object>(x);
  for (host::Object* o : {bg, list, lines[0], lines[1], x}) o->setActive(false);
}

}  // namespace scene
