/*
 * Makes the source loop, then starts it unless it plays already; without a source nothing happens.
 */
#include "machines/RunningSound.h"

#include "host/audio/AudioSource.h"

void RunningSound::start() {
  host::AudioSource* s = source.get();
  if (!s) return;
  s->loop = true;
  if (!s->isPlaying()) s->play();
}

STICKBOX_BEHAVIOUR(RunningSound);
