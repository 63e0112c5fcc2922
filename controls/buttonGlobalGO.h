#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class AudioSource;
class Object;
struct AudioClip;
}  // namespace host

class display;

/// The items that have an action button, by template name; their copies are told apart by the
/// copy names of these.
namespace action_items {
inline constexpr const char* kSmallBomb = "bomb1";
inline constexpr const char* kBigBomb = "bomb2";
inline constexpr const char* kTank = "tank1";
inline constexpr const char* kMortar = "minobacac1";
inline constexpr const char* kMagnet = "magnet1";
inline constexpr const char* kLamp = "lampa1";
inline constexpr const char* kCar = "car1";
}  // namespace action_items

/// The global action buttons: each press sets off the item grabbed last (a bomb, the firearm in
/// a stickman's hand, the magnet, the lamp, the car, the tank or the mortar). Every button has
/// its own copy, with the sound and effect templates of what it sets off.
class buttonGlobalGO : public host::BehaviourOf<buttonGlobalGO> {
 public:
  host::Ref<host::AudioSource> aSource;
  const host::AudioClip* audioClip = nullptr;
  host::Ref<host::Object> explosion;  ///< bomb blast, tank muzzle blast or gun muzzle flash
  host::Ref<host::Object> blood;      ///< splash made for each stickman a bomb kills
  host::Ref<host::Object> metak;      ///< bullet fired by the gun and the tank

  /// Which button a press on `pressed` shows, and what that button then acts on. Runs on every
  /// press, after all the buttons were hidden.
  static void selection(display& d, host::Object& pressed);

  void onClickDetonate1();
  void onClickDetonate2();
  void OnClickGun();
  void onClickMagnet();
  void onClickLamp();
  void onClickAuto();
  void onClickTank();
  void onClickMinobacac();

  void fields(host::Fields& f) override;

 private:
  void detonate(host::Ref<host::Object> display::*target, host::Ref<host::Object> display::*button,
                float radius, float effectScale);
  void playOwnClip();
  host::Object* effectAt(host::Vec2 at, float scale);
};
