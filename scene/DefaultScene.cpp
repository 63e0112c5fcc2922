#include "scene/DefaultScene.h"

#include <algorithm>

#include "ads/AppLovin.h"
#include "ads/admob.h"
#include "controls/BackKey.h"
#include "director/CameraFollow.h"
#include "director/CameraGestures.h"
#include "director/GameSettings.h"
#include "director/RopeEndMark.h"
#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Physics.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/PointerOver.h"
#include "scene/Controls.h"
#include "scene/ExplosiveTemplates.h"
#include "scene/GadgetTemplates.h"
#include "scene/HazardTemplates.h"
#include "scene/MachineTemplates.h"
#include "scene/Pictures.h"
#include "scene/Playfield.h"
#include "scene/StickmenTemplates.h"
#include "scene/WeaponTemplates.h"
#include "stickmen/PhysicalScale.h"
#include "stickmen/StickmanKinds.h"

namespace scene {

namespace {

// Who stands in the world when the game starts.
struct Starter {
  int kind;
  float x;
};
const Starter kStarters[] = {{0, -2.5f}, {1, 2.5f}, {2, 5.5f}};

host::Ref<host::Object> ref(host::Object* o) { return host::Ref<host::Object>(o); }

display* buildCamera(host::World& world, const host::Settings& settings) {
  host::Object* cam = world.create("Main Camera");
  cam->setTag("MainCamera");
  cam->setLocalPosition({0, 0, -10});
  auto* camera = cam->add<host::Camera>();
  camera->orthographicSize = 5;
  camera->minAspect = 16.0f / 9;  // a tall window sees the whole width a 16:9 one does
  auto* d = cam->add<display>();
  auto* gestures = cam->add<CameraGestures>();
  cam->add<CameraFollow>();
  cam->add<GameSettings>();
  // The whole arena: the walls at the sides, the ceiling above, a strip of ground below.
  gestures->arenaMin = {-kWallInnerX - 1, kGroundTop - 0.5f};
  gestures->arenaMax = {kWallInnerX + 1, kCeilingY + 1};
  gestures->groundTop = kGroundTop;
  d->audioSource = host::Ref<host::AudioSource>(cam->add<host::AudioSource>());
  d->storeLinks = {settings.get("androidStoreLink"), settings.get("iosStoreLink")};
  cam->add<admob>()->units = {settings.get("androidInterstitialUnit"),
                              settings.get("iosInterstitialUnit"),
                              settings.get("androidBannerUnit"), settings.get("iosBannerUnit")};
  cam->add<AppLovin>()->setup = {
      settings.get("secondSdkKey"), settings.get("secondUserId", "USER_ID"),
      settings.get("secondAndroidInterstitialUnit"), settings.get("secondIosInterstitialUnit")};
  return d;
}

void fillSharedAssets(host::World& world, display& d) {
  const host::Assets& a = world.assets();
  d.stickDead = {a.clip("cry1"), a.clip("cry2")};
  d.magnetOn = {a.sprite("icon_switch_off"), a.sprite("icon_switch_on")};
  d.strujaEffects = {a.sprite("spark"), a.sprite("spark2"), a.sprite("spark3"), a.sprite("spark4")};
  d.skakaonica = {a.sprite("skakaonica1"), a.sprite("skakaonica1_pressed")};
  d.spritesBgButtons = {a.sprite("icon_bg1"), a.sprite("icon_bg2"), a.sprite("icon_bg3")};
  d.lineMaterial = a.material("rope");
}

void buildStickmanTemplates(host::World& world, display& d) {
  for (const stickman::Kind& k : stickman::kKinds)
    d.sticksOrg.push_back(ref(
        buildStickmanTemplate(world, std::string(k.templateName), std::string(k.art), k.index)));
  host::Ref<host::Object>* skins[] = {&d.zombie1Real, &d.zombie2Real, &d.zombie3Real};
  for (const stickman::ZombieSkin& z : stickman::kZombieSkins)
    *skins[z.skin - 1] =
        ref(buildStickmanTemplate(world, std::string(z.templateName), std::string(z.art), 0));
}

void buildControls(host::World& world, display& d, const host::Settings& settings) {
  ControlRefs refs;
  refs.canvas = world.create("Canvas");
  refs.canvas->add<host::Canvas>()->expand = true;
  // The inventory keeps clear of the stickmen standing at start: a generous reach round the
  // leftmost, and over their heads.
  float leftmost = kStarters[0].x;
  for (const Starter& s : kStarters) leftmost = std::min(leftmost, s.x);
  refs.standingFrom = {leftmost - 0.8f, kGroundTop + 3.4f};
  buildInventory(world, d, refs);
  buildToolbar(world, d, refs);
  buildActionButtons(world, d, refs);
  buildTimeControls(world, refs);
  buildHouseAd(world, refs, settings);
  buildToast(world, refs);
  buildObjectMenu(world, refs, kPlaceMin, kPlaceMax);
  buildSlotDrag(world, refs, kPlaceMin, kPlaceMax);
  buildPlayerTools(world, refs);
  // The item list and the prompt come last, so they are drawn over every other control and
  // take every press while they are open.
  buildItemList(world, d, refs);
  buildRatePrompt(world, d, refs);
  buildContinuePrompt(world, refs);
  buildSlotNames(world, refs);
  buildGallery(world, refs);
  wireCameraButtons(world, refs);
  finishInventoryLayout(refs);
  auto* back = refs.canvas->add<BackKey>();
  back->listClose = d.xButton;
  back->promptClose = host::Ref<host::Object>(world.find("rateNo"));
  back->continueClose = host::Ref<host::Object>(world.find("newScene"));
  back->galleryClose = host::Ref<host::Object>(world.find("galleryClose"));
  back->settingsClose = host::Ref<host::Object>(world.find("settingsDone"));
  buildBinArea(world, refs.bin);
}

// The ring round a rope's chosen first end, drawn with the ropes and hidden until one is chosen.
void buildRopeEndMark(host::World& world) {
  host::Object* mark = world.create("ropeEndMark");
  if (auto* ring = addPicture(mark, world.assets().sprite("rope_mark"), 49, "ui"))
    ring->enabled = false;
  mark->add<RopeEndMark>();
}

void placeStarters(host::World& world, display& d) {
  for (const Starter& s : kStarters) {
    host::Object* copy =
        world.instantiate(d.sticksOrg[s.kind].get(), {s.x, standingRootY(kGroundTop), 0}, 0);
    copy->setActive(true);
  }
}

}  // namespace

const char* dataFolder() { return STICKBOX_SOURCE_DIR "/scene"; }

void buildDefaultScene(host::World& world, const host::Settings& settings) {
  world.sceneName = "SampleScene";
  world.physics().setGravity({0, -stickman::scale::kGravity});
  world.physics().forceSeconds = stickman::scale::kForceSeconds;
  // A fingertip's reach: 0.3 world units round a press at the starting zoom.
  world.pointerOver().touchReach = 0.06f;
  if (!world.assets().material("rope")) world.assets().addMaterial({"rope", {1, 1, 1, 1}});
  host::Object* anchor = buildFingerAnchor(world);
  display* d = buildCamera(world, settings);
  d->mouseHinge = ref(anchor);
  fillSharedAssets(world, *d);
  buildGroundAndWalls(world);
  // The background is kept for the whole process, but every world starts on the first.
  display::globalBG = 0;
  int shown = 0;
  for (host::Object* bg : buildBackgrounds(world, shown)) d->Bgs.push_back(ref(bg));
  d->krvObject = ref(buildBloodTemplate(world));
  buildStickmanTemplates(world, *d);
  buildWeaponTemplates(world);
  buildHazardTemplates(world);
  buildExplosiveTemplates(world, *d);
  buildGadgetTemplates(world, *d);
  buildMachineTemplates(world, d->krvObject.get());
  buildControls(world, *d, settings);
  buildRopeEndMark(world);
  placeStarters(world, *d);
}

}  // namespace scene
