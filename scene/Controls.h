#pragma once
#include <string>
#include <vector>

#include "host/core/Settings.h"
#include "host/core/World.h"

class display;
class InventoryLayout;
class ToolbarLayout;

namespace scene {

/// The toolbar's buttons along the top edge, in canvas reference pixels: every row of tools
/// (the toolbar, then the time and history group under it) keeps these.
inline constexpr float kToolButton = 64, kToolStep = 72, kToolMargin = 12;
/// The toolbar, the time group's rows under it and the words under those reach this far down
/// from the top edge, in canvas reference pixels.
inline constexpr float kTopBandDepth = kToolMargin + 4 * kToolStep + 32;

/// In a page of the inventory, the next item starts a new row.
inline constexpr const char* kRowBreak = "";

/// The inventory's items, page by page, with row breaks between kinds; the item list shows
/// all of them.
std::vector<std::vector<std::string>> inventoryPages();

/// Controls that the button behaviours refer to, gathered while the canvas is built.
struct ControlRefs {
  host::Object* canvas = nullptr;
  host::Object* inventoryBG = nullptr;
  host::Object* lineInventory = nullptr;
  host::Object* pages[3] = {};
  host::Object* bin = nullptr;
  /// The bin's place while a tall page is open.
  host::Vec2 binBesideTallPages;
  InventoryLayout* inventoryLayout = nullptr;
  /// Sets out the toolbar and the time group under it for the screen.
  ToolbarLayout* toolbarLayout = nullptr;
  /// In the world: the left edge and the head height of the stickmen standing at start.
  host::Vec2 standingFrom;
  /// From the right edge to the toolbar's left end, in canvas reference pixels.
  float toolbarReach = 0;
  /// The house ad's picture, caption and frame, placed together.
  host::Object* houseAd = nullptr;
  host::Object* moveButton = nullptr;
  host::Object* ropeButton = nullptr;
  /// Controls that the item list hides while it is open (they would sit over it).
  std::vector<host::Object*> coveredByList;
  /// Control and the cameraButton handler its click runs.
  std::vector<std::pair<host::Object*, std::string>> cameraButtons;
};

/// The panel with its three pages of slots, the toggle, the page buttons and the bin.
void buildInventory(host::World& world, display& d, ControlRefs& refs);
/// Hands the inventory's layout what it keeps clear of: the toolbar and the house ad, built
/// after the inventory.
void finishInventoryLayout(ControlRefs& refs);
/// The full-screen item list, its two lines, background and X button, all hidden at start.
void buildItemList(host::World& world, display& d, ControlRefs& refs);
/// Zoom, move, rope, delete all, background and things buttons.
void buildToolbar(host::World& world, display& d, ControlRefs& refs);
/// The eight global action buttons, hidden until an item calls for one.
void buildActionButtons(host::World& world, display& d, ControlRefs& refs);
/// Pause, slow, fast, one step, save, load, undo and redo: two rows under the toolbar's right
/// end, up in the sky where nothing comes to rest.
void buildTimeControls(host::World& world, ControlRefs& refs);
/// The gallery of saved scenes over everything, hidden until its button opens it.
void buildGallery(host::World& world, ControlRefs& refs);
/// The toast: a line of words at the top middle, hidden until something speaks.
void buildToast(host::World& world, ControlRefs& refs);
/// The prompt that offers the scene kept from the last session back, hidden until the app
/// finds one.
void buildContinuePrompt(host::World& world, ControlRefs& refs);
/// The rating prompt, hidden.
void buildRatePrompt(host::World& world, display& d, ControlRefs& refs);
/// The house ad at the top edge, between the inventory and the toolbar: picture, caption and
/// frame, all hidden until the picture named by the fetched feed has arrived.
void buildHouseAd(host::World& world, ControlRefs& refs, const host::Settings& settings);
/// The menu a right click or a double tap opens on a grabbable object, hidden, and the pin that
/// marks what it froze; duplicates stand inside [areaMin, areaMax].
void buildObjectMenu(host::World& world, ControlRefs& refs, host::Vec2 areaMin, host::Vec2 areaMax);
/// The ghost a slot drag carries under the finger, empty until a drag starts; dropped items
/// stand inside [areaMin, areaMax].
void buildSlotDrag(host::World& world, ControlRefs& refs, host::Vec2 areaMin, host::Vec2 areaMax);
/// The label that names the slot under the mouse or a holding finger; built last, over all.
void buildSlotNames(host::World& world, ControlRefs& refs);
/// The follow and settings buttons, and the settings panel they open (hidden).
void buildPlayerTools(host::World& world, ControlRefs& refs);
/// Gives every collected button its cameraButton, wired to the shared controls.
void wireCameraButtons(host::World& world, const ControlRefs& refs);

/// An inventory slot "<prefix>:<item>" that copies the template named `item`.
host::Object* makeSlot(host::World& world, host::Object* parent, const std::string& prefix,
                       const std::string& item, host::Vec2 at, float size);

}  // namespace scene
