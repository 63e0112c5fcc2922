/*
 * Turns button clicks and key presses into changes of the world's player speed and calls on its
 * scene history, and repaints the controls every frame. Each choice of speed goes through
 * setSpeed, which also keeps the speed to resume. Undo and redo report through the Toast, while
 * save, load and share put their words in the speed label for a while. The world's time is shared
 * state: its speedLowered flag is read and cleared here.
 */
#include "controls/TimeControls.h"

#include <cstdio>

#include "controls/GalleryPanel.h"
#include "controls/Toast.h"
#include "director/display.h"
#include "host/core/SceneHistory.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"

namespace {
// Also the time that a save, load or share message stays.
constexpr float kLoweredNoteSeconds = 3;

// Accepts a single character from 1 to 4; n is written only when the result is true.
bool isNumberKey(const std::string& name, int& n) {
  if (name.size() != 1 || name[0] < '1' || name[0] > '4') return false;
  n = name[0] - '0';
  return true;
}
}  // namespace

void TimeControls::fields(host::Fields& f) {
  f("pauseFace", pauseFace);
  f("slowFace", slowFace);
  f("fastFace", fastFace);
  f("stepButton", stepButton);
  f("speedLabel", speedLabel);
  f("undoFace", undoFace);
  f("redoFace", redoFace);
  f("dimmed", dimmed);
  f("pauseSprite", pauseSprite);
  f("playSprite", playSprite);
  f("fastSprite", fastSprite);
  f("fasterSprite", fasterSprite);
  f("lit", lit);
  f("unlit", unlit);
  f("resumeSpeed", resumeSpeed);
  f("loweredNoteLeft", loweredNoteLeft);
  f("message", message);
  f("messageLeft", messageLeft);
}

void TimeControls::setSpeed(float speed) {
  host::Time& time = world().time();
  // Only a running speed is remembered. Pausing at 2 stores 2, and a second call with 0 leaves it
  // alone, so play still returns to 2.
  if (speed <= 0 && time.playerSpeed > 0) resumeSpeed = time.playerSpeed;
  if (speed > 0) resumeSpeed = speed;
  time.playerSpeed = speed;
  // The player's own choice drops a lowering not yet reported, and ends the note of an earlier
  // one.
  time.speedLowered = false;
  loweredNoteLeft = 0;
  showSpeed();
}

void TimeControls::onPauseClick() { setSpeed(world().time().playerSpeed > 0 ? 0 : resumeSpeed); }

void TimeControls::onSlowClick() { setSpeed(world().time().playerSpeed == 0.25f ? 1 : 0.25f); }

// Normal, fast, faster and round again.
void TimeControls::onFastClick() {
  // From 0.25, 1 or a pause the next speed is 2, so this button also ends a pause.
  float now = world().time().playerSpeed;
  setSpeed(now == 2 ? 4 : now == 4 ? 1 : 2);
}

// Pauses first when the game is running, so that the single step is taken from a standstill.
void TimeControls::onStepClick() {
  if (world().time().playerSpeed > 0) setSpeed(0);
  world().requestSingleStep();
}

void TimeControls::onUndoClick() { takeBack(false); }

void TimeControls::onRedoClick() { takeBack(true); }

// Undo and redo say what they took back, or that there was nothing to.
void TimeControls::takeBack(bool forward) {
  host::SceneHistory* h = world().history();
  if (!h) return;
  // The name is read before the step is taken, since afterwards the history may name a different
  // one.
  std::string what = forward ? h->redoName() : h->undoName();
  const char* verb = forward ? "Redid" : "Undid";
  if (!(forward ? h->redo() : h->undo()))
    tell(forward ? "Nothing to redo" : "Nothing to undo");
  else
    tell(std::string(verb) + (what.empty() ? " the last step" : ": " + what));
}

void TimeControls::tell(const std::string& words) {
  if (Toast* toast = Toast::find(world())) toast->say(words);
}

void TimeControls::showHistory() {
  host::SceneHistory* h = world().history();
  if (host::Image* face = undoFace.get()) face->color = h && h->canUndo() ? unlit : dimmed;
  if (host::Image* face = redoFace.get()) face->color = h && h->canRedo() ? unlit : dimmed;
}

// Without a history the words stay empty, and say then ends a message still showing.
void TimeControls::onSaveClick() {
  std::string words;
  if (host::SceneHistory* h = world().history()) h->saveSlot("quick", words);
  say(words);
}

void TimeControls::onLoadClick() {
  std::string words;
  if (host::SceneHistory* h = world().history()) h->loadSlot("quick", words);
  say(words);
}

void TimeControls::onShareClick() {
  std::string words;
  if (host::SceneHistory* h = world().history()) h->shareScene(words);
  say(words);
}

void TimeControls::onGalleryClick() {
  if (GalleryPanel* g = GalleryPanel::find(world())) g->onGalleryClick();
}

void TimeControls::say(const std::string& words) {
  message = words;
  messageLeft = words.empty() ? 0 : kLoweredNoteSeconds;
}

// Keys come first, so that a speed chosen by key clears the lowered flag before it is looked at,
// and shows in this same frame.
void TimeControls::update() {
  keys();
  host::Time& time = world().time();
  if (time.speedLowered) {
    time.speedLowered = false;
    // The lowered speed becomes the one to resume, so that a pause and play do not jump back to
    // the faster one.
    resumeSpeed = time.playerSpeed;
    loweredNoteLeft = kLoweredNoteSeconds;
  }
  // Both countdowns use unscaled time and so run out even while the game is paused.
  if (loweredNoteLeft > 0) loweredNoteLeft -= time.unscaledDeltaTime;
  if (messageLeft > 0) messageLeft -= time.unscaledDeltaTime;
  showSpeed();
  showHistory();
}

// The item list is a dialog: while it is open the keys change nothing behind it either.
void TimeControls::keys() {
  display* d = display::find(world());
  if (d && d->invList && d->invList->activeInHierarchy()) return;
  for (const host::KeyPress& k : world().input().keysDown()) {
    int n = 0;
    if (k.name == "space" && !k.ctrl)
      onPauseClick();
    else if (!k.ctrl && isNumberKey(k.name, n))
      setSpeed(host::kPlayerSpeeds[n]);
    else if (k.ctrl && k.name == "z")
      k.shift ? onRedoClick() : onUndoClick();
    else if (k.ctrl && k.name == "y")
      onRedoClick();
    else if (k.ctrl && k.name == "s")
      onSaveClick();
    else if (k.ctrl && k.name == "o")
      onLoadClick();
  }
}

// The face of each button says what is chosen now; the label says the speed in words.
void TimeControls::showSpeed() {
  float speed = world().time().playerSpeed;
  if (host::Image* face = pauseFace.get()) {
    face->sprite = speed > 0 ? pauseSprite : playSprite;
    face->color = speed > 0 ? unlit : lit;
  }
  if (host::Image* face = slowFace.get()) face->color = speed == 0.25f ? lit : unlit;
  if (host::Image* face = fastFace.get()) {
    face->sprite = speed == 4 ? fasterSprite : fastSprite;
    face->color = speed > 1 ? lit : unlit;
  }
  // The step button shows only during a pause; setActive is called just when that changes.
  if (host::Object* step = stepButton.get())
    if (step->activeSelf() != (speed <= 0)) step->setActive(speed <= 0);
  host::Text* label = speedLabel.get();
  if (!label) return;
  // A message takes the label over from the speed until its time is up.
  if (messageLeft > 0) {
    label->text = message;
    label->enabled = true;
    return;
  }
  // At 0.25 the label reads the number and a times sign. Normal speed leaves it empty, unless the
  // lowered note is running: then it shows 1 with the note.
  char text[48];
  if (speed <= 0)
    std::snprintf(text, sizeof text, "paused");
  else if (speed == 1 && loweredNoteLeft <= 0)
    text[0] = 0;
  else
    std::snprintf(text, sizeof text, "%g\xC3\x97%s", speed,
                  loweredNoteLeft > 0 ? "  (slowed to keep up)" : "");
  label->text = text;
  label->enabled = text[0] != 0;
}

STICKBOX_BEHAVIOUR(TimeControls);
STICKBOX_HANDLER(TimeControls, onPauseClick);
STICKBOX_HANDLER(TimeControls, onSlowClick);
STICKBOX_HANDLER(TimeControls, onFastClick);
STICKBOX_HANDLER(TimeControls, onStepClick);
STICKBOX_HANDLER(TimeControls, onUndoClick);
STICKBOX_HANDLER(TimeControls, onRedoClick);
STICKBOX_HANDLER(TimeControls, onSaveClick);
STICKBOX_HANDLER(TimeControls, onLoadClick);
STICKBOX_HANDLER(TimeControls, onShareClick);
STICKBOX_HANDLER(TimeControls, onGalleryClick);
