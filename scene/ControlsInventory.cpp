#include "controls/bin.h"
#include "controls/createInstance.h"
#include "host/core/Assets.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"
#include "stickmen/StickmanKinds.h"
#include "director/display.h"

namespace scene {

namespace {
// The inventory is laid out in units of a 1080-high screen inside a container scaled to fit.
constexpr float kInventoryScale = 720.0f / 1080.0f;
constexpr float kPanelX = 20;
constexpr float kSlot = 100, kSlotStep = 110, kColumns = 5;
constexpr float kPageWidth = kColumns * kSlotStep + 10;
constexpr float kListSlot = 84, kListStep = 96, kListColumns = 10;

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

host::Object* makePage(host::World& world, host::Object* parent, int index, float top, int rows,
                       const std::vector<std::string>& items) {
  Place place{{0, 1}, {kPanelX, top}, {kPageWidth, rows * kSlotStep + 10}, {0, 1}};
  host::Object* page = makeControl(world, "invL" + std::to_string(index), parent, place,
                                   world.assets().sprite("panel"));
  const size_t columns = static_cast<size_t>(kColumns);
  size_t cell = 0;
  for (const std::string& item : items) {
    if (item == kRowBreak) {
      if (cell % columns != 0) cell += columns - cell % columns;
      continue;
    }
    float col = static_cast<float>(cell % columns);
    float row = static_cast<float>(cell / columns);
    host::Vec2 at{10 + kSlot / 2 + col * kSlotStep - kPageWidth / 2,
                  -(10 + kSlot / 2 + row * kSlotStep) + place.size.y / 2};
    makeSlot(world, page, "slot", item, at, kSlot);
    ++cell;
  }
  return page;
}
}  // namespace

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

  auto pages = inventoryPages();
  refs.pages[0] = makePage(world, area, 1, -70, 2, pages[0]);
  refs.pages[1] = makePage(world, area, 2, -135, 5, pages[1]);
  refs.pages[2] = makePage(world, area, 3, -135, 5, pages[2]);
  refs.pages[1]->setActive(false);
  refs.pages[2]->setActive(false);

  // The header strip; it slides up out of view when the panel closes and down for the taller
  // pages.
  refs.inventoryBG =
      makeControl(world, "inventoryBG", area, {{0, 1}, {kPanelX, -1.2f}, {kPageWidth, 64}, {0, 1}},
                  world.assets().sprite("panel"));
  // The page buttons stay where the finger found them, whichever page is shown: they sit on a
  // strip of their own, shown while the panel is open.
  refs.lineInventory = makeControl(world, "lineInventory", area,
                                   {{0, 1}, {kPanelX, -1.2f}, {kPageWidth, 64}, {0, 1}},
                                   world.assets().sprite("panel"));
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    host::Object* button = makeControl(world, "page" + n, refs.lineInventory,
                                       {{0, 0.5f}, {40 + (i - 1) * 70.0f, 0}, {56, 56}},
                                       world.assets().sprite("icon_page" + n));
    refs.cameraButtons.push_back({button, "onInventory" + n + "Click"});
  }
  makeControl(world, "line", refs.lineInventory, {{0.5f, 0}, {0, -3}, {kPageWidth, 6}},
              world.assets().sprite("line_white"));

  host::Object* toggle = makeControl(world, "inventoryToggle", area,
                                     {{0, 1}, {kPanelX + kPageWidth + 50, -45}, {80, 80}},
                                     world.assets().sprite("icon_inventory"));
  refs.cameraButtons.push_back({toggle, "onEnableInventoryClick"});

  refs.bin = makeControl(world, "bin", area, {{0, 1}, {kPanelX, -398}, {120, 140}, {0, 1}},
                         world.assets().sprite("bin"));
  refs.bin->add<bin>();
  // Under the panel the tall pages would push the bin down onto the ground: beside them, under
  // the toggle, it stays in the sky.
  refs.binBesideTallPages = {kPanelX + kPageWidth + 10, -100};
}

void buildItemList(host::World& world, display& d, ControlRefs& refs) {
  host::Object* bg = makeFullControl(world, "invBG", refs.canvas);
  bg->add<host::Image>()->sprite = world.assets().sprite("panel");

  std::vector<std::string> all;
  for (auto& page : inventoryPages())
    for (const std::string& item : page)
      if (item != kRowBreak) all.push_back(item);
  float width = kListColumns * kListStep;
  host::Object* list =
      makeControl(world, "invList", refs.canvas, {{0.5f, 0.5f}, {0, -10}, {width, 5 * kListStep}});
  for (size_t i = 0; i < all.size(); ++i) {
    float col = static_cast<float>(i % static_cast<size_t>(kListColumns));
    float row = static_cast<float>(i / static_cast<size_t>(kListColumns));
    host::Vec2 at{-width / 2 + kListStep / 2 + col * kListStep,
                  2.5f * kListStep - kListStep / 2 - row * kListStep};
    makeSlot(world, list, "list", all[i], at, kListSlot);
  }
  host::Object* lines[2];
  for (int i = 0; i < 2; ++i) {
    float y = i == 0 ? 2.5f * kListStep + 4 : -2.5f * kListStep - 24;
    lines[i] = makeControl(world, "invLine" + std::to_string(i + 1), refs.canvas,
                           {{0.5f, 0.5f}, {0, y}, {width, 4}}, world.assets().sprite("line_white"));
  }
  host::Object* x = makeControl(world, "xButton", refs.canvas, {{1, 1}, {-50, -50}, {72, 72}},
                                world.assets().sprite("icon_close"));
  refs.cameraButtons.push_back({x, "OnClickXButton"});

  d.invBG = host::Ref<host::Object>(bg);
  d.invList = host::Ref<host::Object>(list);
  d.invLines = {host::Ref<host::Object>(lines[0]), host::Ref<host::Object>(lines[1])};
  d.xButton = host::Ref<host::Object>(x);
  for (host::Object* o : {bg, list, lines[0], lines[1], x}) o->setActive(false);
}

}  // namespace scene
