#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
class Text;
}  // namespace host

class GameSettings;

/// The settings panel, opened from the toolbar: each button changes one setting and says the
/// value it has now.
class SettingsPanel : public host::BehaviourOf<SettingsPanel> {
 public:
  host::Ref<host::Object> panel;
  host::Ref<host::Text> volumeText, muteText, bloodText, vibrationText, languageText;
  /// Volume change a press of - or + makes.
  static constexpr float kVolumeStep = 0.1f;

  void fields(host::Fields& f) override;
  unsigned hooks() const override { return 0; }

  void onSettingsClick();
  void onSettingsDone();
  void onVolumeDown();
  void onVolumeUp();
  void onMuteClick();
  void onBloodClick();
  void onVibrationClick();
  void onLanguageClick();
  /// Writes every value on its button.
  void showValues();

 private:
  GameSettings* settings();
  void changed();
};
