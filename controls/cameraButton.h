#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

class InventoryLayout;

namespace host {
class Camera;
class Image;
class Object;
struct Sprite;
}  // namespace host

class display;

/// The behaviour of every toolbar and inventory button; each button binds its click to one of
/// the handlers. The inventory handlers open, close and page the panel and the item list.
class cameraButton : public host::BehaviourOf<cameraButton> {
 public:
  host::Ref<host::Image> imageMove;
  std::vector<const host::Sprite*> moveSprites;
  host::Ref<host::Object> inventoryBG;
  host::Ref<host::Object> bin;
  host::Ref<host::Object> lineInventory;
  host::Ref<host::Camera> camera;
  host::Ref<host::Object> invL1;
  host::Ref<host::Object> invL2;
  host::Ref<host::Object> invL3;
  host::Ref<host::Image> img;
  host::Color cGreen;
  host::Color cRed;
  std::vector<const host::Sprite*> ropeSprites;
  bool over = false;
  /// Where the bin stands (anchored position) while page 2 or 3 is open: those pages reach far
  /// down, so the bin goes beside the panel instead of under it, clear of the ground.
  host::Vec2 binBesideTallPages{0, -719};
  /// The pages' layout for the screen, where there is one: it says where the bin stands beside
  /// the pages, and on a phone it stands there for page 1 too.
  host::Ref<InventoryLayout> layout;

  void fields(host::Fields& f) override;
  void onPointerEnter() override { over = true; }
  void onPointerExit() override { over = false; }

  // Inventory panel and item list.
  void onEnableInventoryClick();
  void onInventory1Click() { selectPage(1); }
  void onInventory2Click() { selectPage(2); }
  void onInventory3Click() { selectPage(3); }
  void OnClickThingsButton();
  void OnClickXButton();

  // Toolbar: each sets a mode or a target in the world controller, which carries it out.
  void onZoomInClick() { pressZoom(-kZoomPress, true); }
  void onZoomOutClick() { pressZoom(kZoomPress, false); }
  void onMoveClick();
  void onRopeClick();
  void onDeleteAllClick();
  void OnClickBg();

  /// The interstitial gate that every inventory button runs first.
  void callShowInit();
  /// Moves the panel's header and the bin to where page 1, 2 or 3 wants them.
  void placePanel(int page);

 private:
  static constexpr float kZoomPress = 1.3f;
  void pressZoom(float change, bool in);
  void selectPage(int page);
  void showPage(int page);
  void placePanelClosed();
  host::Object* pageObject(int page) const;
  void hideBanner();
  void restoreBanner();
};
