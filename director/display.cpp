/*
 * Runs the scene-wide upkeep from the main camera's object, where other code reaches it through
 * find(). Before the first update, awake and start prepare the store link, the visible height and
 * the registry of stickman parts. Each update then takes its steps in a fixed order, handing
 * camera and rope work to CameraControl and RopeTool, which receive this object and work on its
 * fields. Slow motion and the delayed ad each wait for a flag, add up game time while it is set,
 * then clear both flag and timer.
 */
#include "director/display.h"

#include <limits>

#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/core/World.h"
#include "director/CameraControl.h"
#include "director/RopeTool.h"
#include "director/AdControl.h"
#include "director/StickmanTags.h"

int display::globalBG = 0;
void (*display::selectActionButton)(display&, host::Object&) = nullptr;

display* display::find(host::World& world) {
  host::Camera* cam = world.mainCamera();
  return cam ? cam->object().get<display>() : nullptr;
}

void display::fields(host::Fields& f) {
  f("mouseHinge", mouseHinge);
  f("zoomIn", zoomIn);
  f("zoomOut", zoomOut);
  f("move", move);
  f("pressedMove", pressedMove);
  f("pressedPos", pressedPos);
  f("cameraPos", cameraPos);
  f("rateObject", rateObject);
  f("globalGame", globalGame);
  f("pressedInst", pressedInst);
  f("globalList", globalList);
  f("invPage", invPage);
  f("inventoryIsEnabled", inventoryIsEnabled);
  f("ropeMode", ropeMode);
  f("preesedInstRope1", preesedInstRope1);
  f("preesedInstRope2", preesedInstRope2);
  f("ropeList", ropeList);
  f("ropeList2", ropeList2);
  f("lineMaterial", lineMaterial);
  f("orthSize", orthSize);
  f("audioSource", audioSource);
  f("adTimer", adTimer);
  f("adReady", adReady);
  f("adTimerForShowing", adTimerForShowing);
  f("timerForAdShowing", timerForAdShowing);
  f("globalDetonate", globalDetonate);
  f("globalDetonate2", globalDetonate2);
  f("globalautoGo", globalautoGo);
  f("globalmagnetGo", globalmagnetGo);
  f("globalLampGo", globalLampGo);
  f("globaltenkFire", globaltenkFire);
  f("globalminobacacFire", globalminobacacFire);
  f("globalGunGo", globalGunGo);
  f("detonateButton", detonateButton);
  f("detonate2Button", detonate2Button);
  f("autoButton", autoButton);
  f("magnetButton", magnetButton);
  f("lampButton", lampButton);
  f("tenkButton", tenkButton);
  f("minobacacButton", minobacacButton);
  f("gunButton", gunButton);
  f("magnetOn", magnetOn);
  f("strujaEffects", strujaEffects);
  f("stickDead", stickDead);
  f("zombie1Real", zombie1Real);
  f("zombie2Real", zombie2Real);
  f("zombie3Real", zombie3Real);
  f("skakaonica", skakaonica);
  f("lampa", lampa);
  f("slowMotionGo", slowMotionGo);
  f("slowMotionTimer", slowMotionTimer);
  f("spritesMinobacacRaketa", spritesMinobacacRaketa);
  f("spritesBgButtons", spritesBgButtons);
  f("krvObject", krvObject);
  f("zoomI", zoomI);
  f("zoomO", zoomO);
  f("Bgs", Bgs);
  // A static among instance fields: there is one value, shared by every display.
  f("globalBG", globalBG);
  f("camHeight", camHeight);
  f("sticksOrg", sticksOrg);
  f("bannerHiden", bannerHiden);
  f("invList", invList);
  f("invLines", invLines);
  f("invBG", invBG);
  f("xButton", xButton);
  f("zoomAnchored", zoomAnchored);
  f("zoomAnchor", zoomAnchor);
}

// On a platform other than these two, globalGame keeps the value it had. The height is measured
// here because the first update runs bannerRule before it measures again.
void display::awake() {
  host::Application& app = world().app();
  if (app.platform == host::Platform::ios) app.targetFrameRate = 60;
  if (app.platform == host::Platform::android) globalGame = storeLinks.android;
  if (app.platform == host::Platform::ios) globalGame = storeLinks.ios;
  updateVisibleHeight();
}

void display::start() { registerSceneSticks(); }

// Stickman roots and most of their parts carry the tag, so both end up in the registry.
void display::registerSceneSticks() {
  // In a scene of any other name nothing is added to globalList here.
  if (world().sceneName != "SampleScene") return;
  for (host::Object* o : world().findWithTag(std::string(stickman::kRootTag)))
    if (o->activeInHierarchy()) globalList.push_back(host::Ref<host::Object>(o));
}

// bannerRule comes before updateVisibleHeight, so it sees the height of the frame before; a zoom
// made in cameraControl likewise reaches camHeight only at the next update.
void display::update() {
  bannerRule();
  updateVisibleHeight();
  slowMotionRecovery();
  interstitialPacing();
  cameraControl();
  ropeUpkeep();
  delayedInterstitialShow();
}

// orthographicSize is half the view's height, so a size of 5 gives 10 world units.
void display::updateVisibleHeight() {
  if (host::Camera* cam = world().mainCamera()) camHeight = cam->orthographicSize * 2;
}

void display::slowMotionRecovery() {
  if (!slowMotionGo) return;
  host::Time& time = world().time();
  slowMotionTimer += time.deltaTime;
  if (slowMotionTimer <= 0.5f) return;
  // Physics steps go back to 0.02 s along with the normal time scale, which is 50 steps per game
  // second.
  time.timeScale = 1;
  time.fixedDeltaTime = time.timeScale * 0.02f;
  slowMotionGo = false;
  slowMotionTimer = 0;
}

// The banner goes while the camera looks above the line and comes back once its bottom edge
// is at or below it: one call per crossing, measured with last frame's visible height.
void display::bannerRule() {
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  // With a camHeight of 10, a camera at y 0 has its bottom edge at -5, above the line, so the
  // banner hides; at y -3 the edge is at -8 and it shows.
  float bottom = cam->object().position().y - camHeight * 0.5f;
  bool above = bottom > kBannerLine;
  if (above == bannerHiden) return;
  // Stored even when there is no AdControl, so the crossing counts as handled and is not tried
  // again.
  bannerHiden = above;
  if (AdControl* ads = adControl()) above ? ads->HideBanner() : ads->ShowBanner();
}

// An interstitial becomes due after 50 s of game time; the count rests while one is due.
void display::interstitialPacing() {
  if (adReady) return;
  // The frame that carries the timer to 50 only adds to it; adReady turns true at the next update.
  if (adTimer < kAdInterval) {
    adTimer += world().time().deltaTime;
    return;
  }
  adTimer = 0;
  adReady = true;
}

void display::cameraControl() { CameraControl::run(*this); }
void display::ropeUpkeep() { RopeTool::upkeep(*this); }

void display::delayedInterstitialShow() {
  if (!timerForAdShowing) return;
  adTimerForShowing += world().time().deltaTime;
  // With frames of 0.04 s the sum goes 0.04, 0.08, 0.12, so the show comes on the third. The
  // request is dropped afterwards even if no AdControl was found.
  if (adTimerForShowing <= kAdShowDelay) return;
  if (AdControl* ads = adControl()) ads->showAndReload();
  adTimerForShowing = 0;
  timerForAdShowing = false;
}

AdControl* display::adControl() {
  host::Camera* cam = world().mainCamera();
  return cam ? cam->object().get<AdControl>() : nullptr;
}

host::Object* display::getNearestStick(host::Vec2 currentPos) {
  return world().nearestWithTag(std::string(stickman::kTorsoTag), currentPos);
}

void display::otherButtonsOff() {
  for (host::Object* button :
       {detonateButton.get(), detonate2Button.get(), autoButton.get(), magnetButton.get(),
        lampButton.get(), tenkButton.get(), minobacacButton.get(), gunButton.get()})
    if (button) button->setActive(false);
}

// Only the flag is set, so a second call while a show is pending neither restarts the delay nor
// queues another.
void display::showAd() { timerForAdShowing = true; }

STICKBOX_BEHAVIOUR(display);
STICKBOX_HANDLER(display, showAd);
