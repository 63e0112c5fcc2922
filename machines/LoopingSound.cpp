/*
 * Compares the wanted state with isPlaying and acts only on a difference, so a call every frame
 * does not restart the sound.
 */
#include "machines/LoopingSound.h"

#include "host/audio/AudioSource.h"
#include "host/core/Object.h"

void keepRunningSound(host::Object& machine, bool running) {
  auto* sound = machine.get<host::AudioSource>();
  if (!sound || sound->isPlaying() == running) return;
  if (running)
    sound->play();
  else
    sound->stop();
}
