/*
 * Builds a row of four picture buttons, Delete, Freeze, Duplicate and Limp, whose clicks all go to
 * one ObjectMenu component. That component sits on a full-size holder under the canvas and is
 * given references to the row, the buttons and an inactive pin object, along with the area bounds
 * the caller passes in. The canvas in refs must exist first.
 */
#include "controls/ObjectMenu.h"
#include "director/Texts.h"
#include "host/core/Assets.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/Pictures.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
constexpr host::Vec2 kButton{112, 96};

// A button of the menu: its picture above its word.
host::Object* menuButton(host::World& world, host::Object* row, ObjectMenu* menu, const char* name,
                         const char* icon, const char* word, const char* handler) {
  // Every button starts at the same spot, the middle of the row's left edge, so their order on
  // screen is not decided here.
  host::Object* b =
      makeControl(world, name, row, {{0, 0.5f}, {}, kButton}, world.assets().sprite("button"));
  makeControl(world, "icon", b, {{0.5f, 0.5f}, {0, 12}, {54, 54}}, world.assets().sprite(icon));
  // The word gets the button's width less 8, which is 104 of 112, so it keeps 4 clear at each
  // side.
  host::Object* label = makeControl(world, "label", b, {{0.5f, 0}, {0, 16}, {kButton.x - 8, 24}});
  auto* text = label->add<host::Text>();
  text->text = texts::say(word);
  text->fontSize = 18;
  text->color = {0.11f, 0.11f, 0.12f, 1};
  bindClick(b, menu, handler);
  return b;
}

// The mark a frozen thing wears: a pin, drawn over everything in play.
host::Object* buildPinTemplate(host::World& world) {
  host::Object* pin = world.create("pin");
  addPicture(pin, world.assets().sprite("pin"), 40, "Front");
  pin->setActive(false);
  return pin;
}
}  // namespace

void buildObjectMenu(host::World& world, ControlRefs& refs, host::Vec2 areaMin,
                     host::Vec2 areaMax) {
  host::Object* holder = makeFullControl(world, "objectMenu", refs.canvas);
  auto* menu = holder->add<ObjectMenu>();
  host::Object* row = makeControl(world, "objectMenuRow", holder, {{0, 1}, {}, {400, 112}},
                                  world.assets().sprite("panel"));
  menu->row = host::Ref<host::Object>(row);
  menu->deleteButton = host::Ref<host::Object>(
      menuButton(world, row, menu, "menuDelete", "icon_delete_all", "Delete", "onMenuDelete"));
  host::Object* freeze =
      menuButton(world, row, menu, "menuFreeze", "icon_freeze", "Freeze", "onMenuFreeze");
  menu->freezeButton = host::Ref<host::Object>(freeze);
  // This lookup relies on menuButton naming its text child "label"; rename both together.
  menu->freezeLabel = host::Ref<host::Text>(freeze->findChild("label")->get<host::Text>());
  menu->duplicateButton = host::Ref<host::Object>(menuButton(
      world, row, menu, "menuDuplicate", "icon_duplicate", "Duplicate", "onMenuDuplicate"));
  menu->limpButton = host::Ref<host::Object>(
      menuButton(world, row, menu, "menuLimp", "icon_limp", "Limp", "onMenuLimp"));
  menu->pinTemplate = host::Ref<host::Object>(buildPinTemplate(world));
  menu->areaMin = areaMin;
  menu->areaMax = areaMax;
  // Only the row is hidden. The holder, which carries ObjectMenu, stays active.
  row->setActive(false);
}

}  // namespace scene
