/*
 * Turns button presses into changes of the shared `GameSettings` and writes the current values
 * back on the labels. The handlers that change a value all end in `changed`, which applies the
 * settings before it shows them. The settings are looked up anew on each use, and when there are
 * none the presses change nothing.
 */
#include "controls/SettingsPanel.h"

#include <cmath>

#include "director/GameSettings.h"
#include "director/Texts.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

STICKBOX_BEHAVIOUR(SettingsPanel);
STICKBOX_HANDLER(SettingsPanel, onSettingsClick);
STICKBOX_HANDLER(SettingsPanel, onSettingsDone);
STICKBOX_HANDLER(SettingsPanel, onVolumeDown);
STICKBOX_HANDLER(SettingsPanel, onVolumeUp);
STICKBOX_HANDLER(SettingsPanel, onMuteClick);
STICKBOX_HANDLER(SettingsPanel, onBloodClick);
STICKBOX_HANDLER(SettingsPanel, onVibrationClick);
STICKBOX_HANDLER(SettingsPanel, onLanguageClick);

namespace {
// A label that is not set is skipped, so a panel may leave some out.
void write(const host::Ref<host::Text>& label, const std::string& words) {
  if (host::Text* t = label.get()) t->text = words;
}
}  // namespace

void SettingsPanel::fields(host::Fields& f) {
  f("panel", panel);
  f("volumeText", volumeText);
  f("muteText", muteText);
  f("bloodText", bloodText);
  f("vibrationText", vibrationText);
  f("languageText", languageText);
}

GameSettings* SettingsPanel::settings() { return GameSettings::find(world()); }

void SettingsPanel::onSettingsClick() {
  host::Object* p = panel.get();
  if (!p) return;
  p->setActive(!p->activeSelf());
  // Refreshed on every toggle, so a value changed elsewhere while the panel was hidden is right
  // when it opens.
  showValues();
}

void SettingsPanel::onSettingsDone() {
  if (host::Object* p = panel.get()) p->setActive(false);
}

void SettingsPanel::changed() {
  // `apply` comes first, so the labels show the settings as they stand after it.
  if (GameSettings* s = settings()) s->apply();
  showValues();
}

void SettingsPanel::onVolumeDown() {
  // Rounding to a tenth keeps repeated steps of 0.1 from piling up float error: 0.8 goes to 0.7,
  // not to a value slightly off it.
  if (GameSettings* s = settings()) s->volume = std::round((s->volume - kVolumeStep) * 10) / 10;
  changed();
}

void SettingsPanel::onVolumeUp() {
  if (GameSettings* s = settings()) s->volume = std::round((s->volume + kVolumeStep) * 10) / 10;
  changed();
}

void SettingsPanel::onMuteClick() {
  if (GameSettings* s = settings()) s->muted = !s->muted;
  changed();
}

void SettingsPanel::onBloodClick() {
  // Runs 0, 1, 2 and back to 0, matching the three words `showValues` picks from.
  if (GameSettings* s = settings()) s->blood = (s->blood + 1) % 3;
  changed();
}

void SettingsPanel::onVibrationClick() {
  if (GameSettings* s = settings()) s->vibration = !s->vibration;
  changed();
}

// The next language of the table, round to the first.
void SettingsPanel::onLanguageClick() {
  GameSettings* s = settings();
  if (!s) return;
  auto all = texts::languages();
  size_t i = 0;
  while (i < all.size() && all[i] != s->language) ++i;
  // With three languages and the last one current, i is 2 and (2 + 1) % 3 gives 0, the first.
  s->language = std::string(all[(i + 1) % all.size()]);
  changed();
}

void SettingsPanel::showValues() {
  GameSettings* s = settings();
  if (!s) return;
  // Rounds rather than truncates, so a product of 69.99 reads 70% and not 69%.
  write(volumeText, std::to_string(static_cast<int>(std::lround(s->volume * 100))) + "%");
  write(muteText, texts::say(s->muted ? "Muted" : "Sound on"));
  // `blood` is used directly as the index, so it must stay within 0 to 2; a new level needs its
  // word here and a larger modulus in `onBloodClick`.
  const char* blood[] = {"On", "Less", "Off"};
  write(bloodText, texts::say("Blood") + ": " + texts::say(blood[s->blood]));
  write(vibrationText, texts::say("Vibration") + ": " + texts::say(s->vibration ? "On" : "Off"));
  write(languageText, texts::say("Language") + ": " + s->language);
}
