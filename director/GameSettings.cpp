/*
 * Holds the player's choices on the main camera's object and pushes them into the audio and the
 * texts; the static helpers look the component up on each call and cope with its absence.
 */
#include "director/GameSettings.h"

#include "director/Texts.h"
#include "host/audio/AudioBackend.h"
#include "host/core/Application.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

STICKBOX_BEHAVIOUR(GameSettings);

namespace {
// A blast's shake: strength 0 to 1 and milliseconds.
constexpr float kBlastStrength = 0.7f;
constexpr int kBlastMilliseconds = 220;
}  // namespace

void GameSettings::fields(host::Fields& f) {
  f("volume", volume, host::Range::unit());
  f("muted", muted);
  f("blood", blood, host::Range::between(bloodOn, bloodOff));
  f("vibration", vibration);
  f("language", language);
  f("revision", revision);
}

void GameSettings::apply() {
  volume = host::clampf(volume, 0, 1);
  if (blood < bloodOn || blood > bloodOff) blood = bloodOn;
  // Muting leaves volume itself alone, so unmuting brings the old level back.
  world().audio().setMasterVolume(muted ? 0 : volume);
  texts::setLanguage(language);
  // Read back because setLanguage falls to English on an unknown name; the field then names the
  // language in use.
  language = std::string(texts::language());
  ++revision;
}

GameSettings* GameSettings::find(host::World& world) {
  host::Camera* cam = world.mainCamera();
  return cam ? cam->object().get<GameSettings>() : nullptr;
}

int GameSettings::bloodShown(host::World& world) {
  GameSettings* s = find(world);
  return s ? s->blood : bloodOn;
}

void GameSettings::vibrateForBlast(host::World& world) {
  GameSettings* s = find(world);
  if (s && s->vibration) world.app().vibrate(kBlastStrength, kBlastMilliseconds);
}
