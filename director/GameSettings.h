#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"

namespace host {
class World;
}  // namespace host

/// The player's settings: sound volume and mute, how much blood shows, vibration for blasts,
/// the language of the texts. On the main camera; the app keeps them with the saves.
class GameSettings : public host::BehaviourOf<GameSettings> {
 public:
  enum Blood { bloodOn = 0, bloodLess = 1, bloodOff = 2 };

  float volume = 1;  ///< 0 to 1
  bool muted = false;
  int blood = bloodOn;
  bool vibration = true;
  std::string language = "English";
  /// Counts every change, so whoever keeps the settings knows when to write them.
  int revision = 0;

  void fields(host::Fields& f) override;
  unsigned hooks() const override { return 0; }

  /// Puts the values to work (the sound's master volume, the language); counts a change.
  void apply();
  static GameSettings* find(host::World& world);
  /// How much blood shows; on when there are no settings.
  static int bloodShown(host::World& world);
  /// Shakes the device for a blast, where the player lets it.
  static void vibrateForBlast(host::World& world);
};
