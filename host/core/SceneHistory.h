#pragma once
#include <string>
#include <vector>

namespace host {

/// One place of the player's gallery of saved scenes.
struct GalleryPlace {
  bool filled = false;
  std::string name;     ///< when it was saved, in words
  std::string picture;  ///< the PNG file of its picture; empty when it has none
};

/// The undo history of the scene, as behaviours see it. The game installs one on its world; a
/// bare world has none, and behaviours then simply skip it.
class SceneHistory {
 public:
  virtual ~SceneHistory() = default;
  /// Remembers the scene as it is now, before an action that adds or removes things; `what`
  /// names the action for the player ("delete all"), or is empty.
  virtual void record(const std::string& what) = 0;
  void record() { record(std::string()); }
  /// Brings back the scene before the last recorded action (or the one undone last), at the
  /// end of the frame; false when there is nothing to go back or forward to.
  virtual bool undo() = 0;
  virtual bool redo() = 0;
  /// Whether undo or redo has a step to take, and the name of the action it would take back.
  virtual bool canUndo() const { return false; }
  virtual bool canRedo() const { return false; }
  virtual std::string undoName() const { return ""; }
  virtual std::string redoName() const { return ""; }
  /// Saves the scene to a named slot of the player's, or brings one back (at the end of the
  /// frame); `message` says what happened, in words for the player.
  virtual bool saveSlot(const std::string& slot, std::string& message) = 0;
  virtual bool loadSlot(const std::string& slot, std::string& message) = 0;
  /// Hands the scene out as a link that holds it whole (or as a file, when it is too large
  /// for one); `message` says which, in words for the player.
  /// The gallery beside the save slot: its places, and saving over one (the player has been
  /// asked), bringing one back (at the end of the frame) and emptying one.
  virtual std::vector<GalleryPlace> gallery() { return {}; }
  virtual bool saveToGallery(size_t, std::string& message) { return noGallery(message); }
  virtual bool loadFromGallery(size_t, std::string& message) { return noGallery(message); }
  virtual bool deleteFromGallery(size_t, std::string& message) { return noGallery(message); }
  virtual bool shareScene(std::string& message) {
    message = "this game cannot share scenes";
    return false;
  }

 private:
  static bool noGallery(std::string& message) {
    message = "this game keeps no gallery";
    return false;
  }
};

}  // namespace host
