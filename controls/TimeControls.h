#pragma once
#include <string>
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace host

/// The player's hold on time and on what happened: pause and play, slow, fast and faster, one
/// physics step while paused, undo and redo. Sets the world's player speed (on top of the game's
/// own time scale); on desktop Space pauses and resumes, 1 to 4 choose slow, normal, fast and
/// faster, Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes.
class TimeControls : public host::BehaviourOf<TimeControls> {
 public:
  host::Ref<host::Image> pauseFace;
  host::Ref<host::Image> slowFace;
  host::Ref<host::Image> fastFace;
  host::Ref<host::Object> stepButton;
  host::Ref<host::Text> speedLabel;
  /// The undo and redo buttons' faces: dimmed while there is nothing to take back or forward.
  host::Ref<host::Image> undoFace;
  host::Ref<host::Image> redoFace;
  host::Color dimmed{1, 1, 1, 0.3f};
  const host::Sprite* pauseSprite = nullptr;
  const host::Sprite* playSprite = nullptr;
  const host::Sprite* fastSprite = nullptr;
  const host::Sprite* fasterSprite = nullptr;
  host::Color lit{1, 0.85f, 0.3f, 1};
  host::Color unlit{1, 1, 1, 1};
  /// The speed that play goes back to after a pause.
  float resumeSpeed = 1;
  /// Seconds of real time the "lowered" note stays after the game slowed itself down.
  float loweredNoteLeft = 0;
  /// What the last save or load said, shown for a moment.
  std::string message;
  float messageLeft = 0;

  void onPauseClick();
  void onSlowClick();
  void onFastClick();
  void onStepClick();
  void onUndoClick();
  void onRedoClick();
  /// The quick save slot of the player's data folder.
  void onSaveClick();
  void onLoadClick();
  /// The scene as a link on the clipboard (a file when it is too large for one).
  void onShareClick();
  /// Opens the gallery of saved scenes, or closes it.
  void onGalleryClick();
  /// Chooses one of the player's speeds; a pause remembers the speed to resume.
  void setSpeed(float speed);
  /// Words for the player under the buttons, for a moment.
  void say(const std::string& words);
  void showHistory();
  void takeBack(bool forward);
  void tell(const std::string& words);

  void fields(host::Fields& f) override;
  void update() override;

 private:
  void keys();
  void showSpeed();
};
