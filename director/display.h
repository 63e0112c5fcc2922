#pragma once
#include <string>
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class AudioSource;
class Object;
class World;
struct AudioClip;
struct Material;
struct Sprite;
}  // namespace host

class AdControl;

/// The one scene-wide controller, on the main camera: shared templates, pictures and sounds,
/// the registries of things in play, the toolbar's modes, what the finger holds, the targets of
/// the action buttons and the ad timers. Every other behaviour reads and writes it as a board.
class display : public host::BehaviourOf<display> {
 public:
  /// Store page links of this game, taken from the build's settings by the scene builder.
  struct StoreLinks {
    std::string android;
    std::string ios;
  };

  /// The controller on the world's main camera, or null; look it up at each use.
  static display* find(host::World& world);

  host::Ref<host::Object> mouseHinge;
  bool zoomIn = false;
  bool zoomOut = false;
  bool move = false;
  bool pressedMove = false;
  host::Vec2 pressedPos;
  host::Vec2 cameraPos;
  host::Ref<host::Object> rateObject;
  std::string globalGame;
  host::Ref<host::Object> pressedInst;
  std::vector<host::Ref<host::Object>> globalList;
  int invPage = 1;
  bool inventoryIsEnabled = true;
  int ropeMode = 0;
  host::Ref<host::Object> preesedInstRope1;
  host::Ref<host::Object> preesedInstRope2;
  std::vector<host::Ref<host::Object>> ropeList;
  std::vector<host::Ref<host::Object>> ropeList2;
  const host::Material* lineMaterial = nullptr;
  float orthSize = 0;
  host::Ref<host::AudioSource> audioSource;
  float adTimer = 0;
  bool adReady = false;
  float adTimerForShowing = 0;
  bool timerForAdShowing = false;
  host::Ref<host::Object> globalDetonate;
  host::Ref<host::Object> globalDetonate2;
  host::Ref<host::Object> globalautoGo;
  host::Ref<host::Object> globalmagnetGo;
  host::Ref<host::Object> globalLampGo;
  host::Ref<host::Object> globaltenkFire;
  host::Ref<host::Object> globalminobacacFire;
  host::Ref<host::Object> globalGunGo;
  host::Ref<host::Object> detonateButton;
  host::Ref<host::Object> detonate2Button;
  host::Ref<host::Object> autoButton;
  host::Ref<host::Object> magnetButton;
  host::Ref<host::Object> lampButton;
  host::Ref<host::Object> tenkButton;
  host::Ref<host::Object> minobacacButton;
  host::Ref<host::Object> gunButton;
  std::vector<const host::Sprite*> magnetOn;
  std::vector<const host::Sprite*> strujaEffects;
  std::vector<const host::AudioClip*> stickDead;
  host::Ref<host::Object> zombie1Real;
  host::Ref<host::Object> zombie2Real;
  host::Ref<host::Object> zombie3Real;
  std::vector<const host::Sprite*> skakaonica;
  std::vector<const host::Sprite*> lampa;
  bool slowMotionGo = false;
  float slowMotionTimer = 0;
  std::vector<const host::Sprite*> spritesMinobacacRaketa;
  std::vector<const host::Sprite*> spritesBgButtons;
  host::Ref<host::Object> krvObject;
  host::Ref<host::Object> zoomI;
  host::Ref<host::Object> zoomO;
  std::vector<host::Ref<host::Object>> Bgs;
  static int globalBG;
  float camHeight = 0;
  std::vector<host::Ref<host::Object>> sticksOrg;
  bool bannerHiden = false;
  host::Ref<host::Object> invList;
  std::vector<host::Ref<host::Object>> invLines;
  host::Ref<host::Object> invBG;
  host::Ref<host::Object> xButton;

  StoreLinks storeLinks;
  /// A zoom step under way keeps the world point under this screen point (pixels) where it is:
  /// the cursor of a wheel notch, the centre of a pinch. A toolbar press zooms on the centre.
  bool zoomAnchored = false;
  host::Vec2 zoomAnchor;

  /// The active torso ("telo1") nearest to a world point, the first found on a tie; or null.
  host::Object* getNearestStick(host::Vec2 currentPos);
  /// Hides the eight global action buttons; their targets stay.
  void otherButtonsOff();
  /// Marks an interstitial show as pending.
  void showAd();
  /// Shows the action button that fits a pressed item (a bomb, a switch, the gun in a hand)
  /// and points it at the item. Set by the action buttons (controls/buttonGlobalGO), which know
  /// the items; null leaves every button hidden.
  static void (*selectActionButton)(display& d, host::Object& pressed);

  void fields(host::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;

 private:
  /// World height of the camera's bottom edge above which the banner is hidden.
  static constexpr float kBannerLine = -7.53f;
  /// Game seconds between interstitials, and from a press to the show.
  static constexpr float kAdInterval = 50;
  static constexpr float kAdShowDelay = 0.1f;

  void registerSceneSticks();
  void bannerRule();
  void updateVisibleHeight();
  void slowMotionRecovery();
  void interstitialPacing();
  void cameraControl();
  void ropeUpkeep();
  void delayedInterstitialShow();
  AdControl* adControl();
};
