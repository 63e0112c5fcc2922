/*
 * Asks the second network for an interstitial at start and shows it on request, with initAdId
 * naming the ad unit in every call. A show arms loadGo, and update then counts frame time until
 * loadNewAd asks for the next ad. When no ad is ready, showInit leaves the timer alone.
 */
#include "ads/AppLovin.h"

#include "ads/AdReload.h"
#include "host/ads/AdSdk.h"
#include "host/render/Camera.h"
#include "host/core/World.h"

AppLovin* AppLovin::find(host::World& world) {
  host::Camera* cam = world.mainCamera();
  return cam ? cam->object().get<AppLovin>() : nullptr;
}

// The SDK key is left out on purpose: dumps and the inspector print every field listed here.
void AppLovin::fields(host::Fields& f) {
  f("initAdId", initAdId);
  f("loadGo", loadGo);
  f("loadTimer", loadTimer);
  f("userId", setup.userId);
  f("androidUnit", setup.androidUnit);
  f("iosUnit", setup.iosUnit);
}

void AppLovin::start() {
  host::SecondAdSdk& sdk = world().ads().second();
  // Loading does not wait for the SDK to be ready.
  sdk.onSdkInitialized = [] {};
  sdk.setSdkKey(setup.sdkKey);
  sdk.setUserId(setup.userId);
  sdk.initializeSdk();
  // Only the two phone platforms pick a unit and load; elsewhere initAdId keeps its value and
  // start makes no request.
  host::Platform platform = world().app().platform;
  if (platform == host::Platform::android)
    initAdId = setup.androidUnit;
  else if (platform == host::Platform::ios)
    initAdId = setup.iosUnit;
  else
    return;
  sdk.loadInterstitial(initAdId);
}

void AppLovin::update() {
  if (adReloadDue(loadGo, loadTimer, world().time().deltaTime)) loadNewAd();
}

void AppLovin::loadNewAd() { world().ads().second().loadInterstitial(initAdId); }

void AppLovin::showInit() {
  host::SecondAdSdk& sdk = world().ads().second();
  if (!sdk.isInterstitialReady(initAdId)) return;
  sdk.showInterstitial(initAdId);
  loadGo = true;
}

STICKBOX_BEHAVIOUR(AppLovin);
STICKBOX_HANDLER(AppLovin, loadNewAd);
STICKBOX_HANDLER(AppLovin, showInit);
