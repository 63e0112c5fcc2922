/*
 * Holds the primary network's interstitial and banner, both made and first loaded in start.
 * showInit uses the interstitial if it is loaded and otherwise turns to the AppLovin on the main
 * camera; showing its own ad arms loadGo, and update later asks for the next one. On platforms
 * other than android and ios start makes neither ad, which is why the other methods test for null.
 */
#include "ads/admob.h"

#include "ads/AdReload.h"
#include "ads/AppLovin.h"
#include "host/render/Camera.h"
#include "host/core/World.h"

admob* admob::find(host::World& world) {
  host::Camera* cam = world.mainCamera();
  return cam ? cam->object().get<admob>() : nullptr;
}

void admob::fields(host::Fields& f) {
  f("loadGo", loadGo);
  f("loadTimer", loadTimer);
  f("androidInterstitialUnit", units.androidInterstitial);
  f("iosInterstitialUnit", units.iosInterstitial);
  f("androidBannerUnit", units.androidBanner);
  f("iosBannerUnit", units.iosBanner);
}

bool admob::inEditor() const { return world().app().platform == host::Platform::editor; }

void admob::start() {
  host::Platform platform = world().app().platform;
  if (platform != host::Platform::android && platform != host::Platform::ios) return;
  bool android = platform == host::Platform::android;
  host::PrimaryAdSdk& sdk = world().ads().primary();
  interstitial =
      sdk.createInterstitial(android ? units.androidInterstitial : units.iosInterstitial);
  interstitial->loadAd(host::AdRequest{});
  bannerView = sdk.createBanner(android ? units.androidBanner : units.iosBanner,
                                host::AdSize::banner(), host::AdPosition::bottom);
  bannerView->loadAd(host::AdRequest{});
}

void admob::update() {
  // At 0.5 s a frame the fourth frame reaches exactly 2 s, which isn't enough; the fifth asks for
  // the ad.
  if (adReloadDue(loadGo, loadTimer, world().time().deltaTime)) loadNewAd();
}

bool admob::interstitialLoaded() const { return interstitial && interstitial->isLoaded(); }

void admob::loadNewAd() {
  if (interstitial) interstitial->loadAd(host::AdRequest{});
}

void admob::HideBanner() {
  if (!inEditor() && bannerView) bannerView->hide();
}

void admob::ShowBanner() {
  if (!inEditor() && bannerView) bannerView->show();
}

void admob::showInit() {
  if (inEditor()) return;
  if (interstitialLoaded()) {
    interstitial->show();
    loadGo = true;
    return;
  }
  // loadGo is not set here: AppLovin arms its own timer for the ad it shows.
  if (AppLovin* second = AppLovin::find(world())) second->showInit();
}

// The show must come first: the simulated network ignores a request made while an ad is still
// loaded, so the reverse order would leave the next ad to the timer.
void admob::showAndReload() {
  showInit();
  loadNewAd();
}

STICKBOX_BEHAVIOUR(admob);
STICKBOX_HANDLER(admob, loadNewAd);
STICKBOX_HANDLER(admob, HideBanner);
STICKBOX_HANDLER(admob, ShowBanner);
STICKBOX_HANDLER(admob, showInit);
