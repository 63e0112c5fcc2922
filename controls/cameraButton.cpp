/*
 * Answers the toolbar and inventory clicks, mostly by changing state on the shared display and
 * matching pictures and panels to it. Zoom only stores a target size and a flag, which
 * CameraControl works off frame by frame. The inventory handlers run callShowInit before anything
 * else, so a press can arm an interstitial even when it changes nothing on screen. The chosen page
 * lives in invPage and the open state in inventoryIsEnabled, so the panel reopens on the page last
 * chosen.
 */
#include "controls/cameraButton.h"

#include "ads/admob.h"
#include "controls/InventoryLayout.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"

namespace {
// Anchored heights of the panel background and the bin, closed and open by page.
constexpr float kPanelClosedY = 52, kBinClosedY = -136;
constexpr float kPanelPage1Y = -1.2f, kBinPage1Y = -398;
constexpr float kPanelPage23Y = -66;

// Null for an empty reference as well as for an object without a UiRect, so callers need only one
// test.
host::UiRect* rectOf(const host::Ref<host::Object>& o) {
  return o ? o->get<host::UiRect>() : nullptr;
}

void setActive(const host::Ref<host::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void cameraButton::fields(host::Fields& f) {
  f("imageMove", imageMove);
  f("moveSprites", moveSprites);
  f("inventoryBG", inventoryBG);
  f("bin", bin);
  f("lineInventory", lineInventory);
  f("camera", camera);
  f("invL1", invL1);
  f("invL2", invL2);
  f("invL3", invL3);
  f("img", img);
  f("cGreen", cGreen);
  f("cRed", cRed);
  f("ropeSprites", ropeSprites);
  f("over", over);
  f("binBesideTallPages", binBesideTallPages);
  f("layout", layout);
}

// An inventory press turns a due interstitial into a show a moment later. The ad network is
// asked whether one is loaded only once the cheaper tests have passed.
void cameraButton::callShowInit() {
  if (world().app().platform == host::Platform::editor) return;
  display* d = display::find(world());
  if (!d || !d->adReady) return;
  admob* ads = admob::find(world());
  if (!ads || !ads->interstitialLoaded()) return;
  // Clearing adReady arms a due ad once: later presses stop at the adReady test until it is set
  // again.
  d->timerForAdShowing = true;
  d->adReady = false;
}

void cameraButton::hideBanner() {
  if (admob* ads = admob::find(world())) ads->HideBanner();
}

// Closing the list brings the banner back only where the camera rule has not hidden it.
void cameraButton::restoreBanner() {
  display* d = display::find(world());
  admob* ads = admob::find(world());
  if (d && ads && !d->bannerHiden) ads->ShowBanner();
}

// Any other number gives null, so a stray invPage shows no page, though placePanel still treats it
// like pages 2 and 3.
host::Object* cameraButton::pageObject(int page) const {
  switch (page) {
    case 1:
      return invL1.get();
    case 2:
      return invL2.get();
    case 3:
      return invL3.get();
    default:
      return nullptr;
  }
}

void cameraButton::placePanel(int page) {
  bool first = page == 1;
  host::UiRect* panel = rectOf(inventoryBG);
  if (panel) panel->anchoredPosition.y = first ? kPanelPage1Y : kPanelPage23Y;
  host::UiRect* b = rectOf(bin);
  if (!b) return;
  const InventoryLayout* pages = layout.get();
  // The bin hangs under the panel, at the panel's x, only for page 1 and only if no layout wants
  // it beside every page. Otherwise binBeside sets both coordinates, or binBesideTallPages when
  // there is no layout.
  if (first && !(pages && pages->binBesideEveryPage)) {
    if (panel) b->anchoredPosition.x = panel->anchoredPosition.x;
    b->anchoredPosition.y = kBinPage1Y;
  } else {
    b->anchoredPosition = pages ? pages->binBeside : binBesideTallPages;
  }
}

// Closed, the bin goes up under the panel's left edge.
void cameraButton::placePanelClosed() {
  host::UiRect* panel = rectOf(inventoryBG);
  if (panel) panel->anchoredPosition.y = kPanelClosedY;
  host::UiRect* b = rectOf(bin);
  if (!b) return;
  if (panel) b->anchoredPosition.x = panel->anchoredPosition.x;
  b->anchoredPosition.y = kBinClosedY;
}

void cameraButton::onEnableInventoryClick() {
  callShowInit();
  display* d = display::find(world());
  if (!d) return;
  // The state before the click; the flag flips only at the end, so the steps between rely on the
  // old value.
  bool open = d->inventoryIsEnabled;
  if (open) {
    for (int page = 1; page <= 3; ++page)
      if (host::Object* o = pageObject(page)) o->setActive(false);
    placePanelClosed();
  } else {
    if (host::Object* o = pageObject(d->invPage)) o->setActive(true);
    placePanel(d->invPage);
  }
  setActive(lineInventory, !open);
  // The toggle's arrow turns over at each click.
  if (auto* own = object().get<host::UiRect>()) own->scale.y = -own->scale.y;
  d->inventoryIsEnabled = !open;
}

void cameraButton::selectPage(int page) {
  callShowInit();
  display* d = display::find(world());
  // A page press while the panel is closed leaves invPage as it was.
  if (!d || !d->inventoryIsEnabled) return;
  d->invPage = page;
  showPage(page);
  placePanel(page);
  setActive(lineInventory, true);
}

void cameraButton::showPage(int page) {
  for (int p = 1; p <= 3; ++p)
    if (host::Object* o = pageObject(p)) o->setActive(p == page);
}

void cameraButton::OnClickThingsButton() {
  callShowInit();
  hideBanner();
  display* d = display::find(world());
  if (!d) return;
  setActive(d->invList, true);
  for (size_t i = 0; i < 2 && i < d->invLines.size(); ++i) setActive(d->invLines[i], true);
  setActive(d->invBG, true);
  setActive(d->xButton, true);
}

void cameraButton::OnClickXButton() {
  callShowInit();
  restoreBanner();
  display* d = display::find(world());
  if (!d) return;
  setActive(d->invList, false);
  for (size_t i = 0; i < 2 && i < d->invLines.size(); ++i) setActive(d->invLines[i], false);
  setActive(d->invBG, false);
  object().setActive(false);
}

// Each press aims 1.3 size units from where the camera is now, not from the last target.
void cameraButton::pressZoom(float change, bool in) {
  display* d = display::find(world());
  host::Camera* cam = world().mainCamera();
  camera = host::Ref<host::Camera>(cam);
  if (!d || !cam) return;
  (in ? d->zoomIn : d->zoomOut) = true;
  // Zooming in passes a negative change, since a smaller size shows less of the world: from size 5
  // the target is 3.7. The size limits are applied at each step in CameraControl, not here.
  d->orthSize = cam->orthographicSize + change;
  d->zoomAnchored = false;  // the button zooms on the centre; a wheel or a pinch anchors again
}

void cameraButton::onMoveClick() {
  camera = host::Ref<host::Camera>(world().mainCamera());
  display* d = display::find(world());
  if (!d) return;
  host::Image* picture = imageMove.get();
  // The flag still holds the old mode here, so picture 1 goes with switching on and picture 0 with
  // switching off. A missing image or sprite does not stop the mode change.
  size_t face = d->move ? 0 : 1;
  if (picture && face < moveSprites.size()) picture->sprite = moveSprites[face];
  d->move = !d->move;
}

void cameraButton::onRopeClick() {
  display* d = display::find(world());
  if (!d || d->ropeMode < 0 || d->ropeMode > 2) return;
  struct Step {
    host::Color tint;
    size_t picture;
  };
  // Indexed by the mode being left, so each entry is the look of the mode being entered: 0 to 1
  // gives cGreen with picture 0, 1 to 2 gives cRed with picture 1, and 2 to 0 gives white with
  // picture 0.
  const Step steps[] = {{cGreen, 0}, {cRed, 1}, {host::Color{1, 1, 1, 1}, 0}};
  const Step& step = steps[d->ropeMode];
  if (host::Image* picture = img.get()) {
    picture->color = step.tint;
    if (step.picture < ropeSprites.size()) picture->sprite = ropeSprites[step.picture];
  }
  d->ropeMode = (d->ropeMode + 1) % 3;
}

void cameraButton::onDeleteAllClick() {
  display* d = display::find(world());
  if (!d) return;
  // Recorded before the loop, while the items still exist.
  world().recordForUndo("delete all");
  // Entries already gone (the bin, a machine) are passed over.
  for (size_t i = 0; i < d->globalList.size(); ++i) world().destroy(d->globalList[i].get());
  d->globalList.clear();
  d->otherButtonsOff();
}

void cameraButton::OnClickBg() {
  display* d = display::find(world());
  int current = display::globalBG;
  if (!d || current < 0 || current > 2) return;
  // Wraps from 2 back to 0. The same index picks the one background left on and the button's
  // sprite.
  int next = (current + 1) % 3;
  for (int i = 0; i < 3 && i < static_cast<int>(d->Bgs.size()); ++i)
    setActive(d->Bgs[i], i == next);
  if (auto* face = object().get<host::Image>())
    if (next < static_cast<int>(d->spritesBgButtons.size()))
      face->sprite = d->spritesBgButtons[next];
  display::globalBG = next;
}

STICKBOX_BEHAVIOUR(cameraButton);
STICKBOX_HANDLER(cameraButton, onZoomInClick);
STICKBOX_HANDLER(cameraButton, onZoomOutClick);
STICKBOX_HANDLER(cameraButton, onMoveClick);
STICKBOX_HANDLER(cameraButton, onRopeClick);
STICKBOX_HANDLER(cameraButton, onDeleteAllClick);
STICKBOX_HANDLER(cameraButton, OnClickBg);
STICKBOX_HANDLER(cameraButton, onEnableInventoryClick);
STICKBOX_HANDLER(cameraButton, onInventory1Click);
STICKBOX_HANDLER(cameraButton, onInventory2Click);
STICKBOX_HANDLER(cameraButton, onInventory3Click);
STICKBOX_HANDLER(cameraButton, OnClickThingsButton);
STICKBOX_HANDLER(cameraButton, OnClickXButton);
STICKBOX_HANDLER(cameraButton, callShowInit);
