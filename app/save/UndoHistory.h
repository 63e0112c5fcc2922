#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/core/SceneHistory.h"

namespace host {
class World;
}

namespace app {

/// Undo and redo over snapshots of the scene, kept in memory in their compact form.
/// At most kLevels are kept, and fewer when they would pass kBudgetBytes together: the oldest
/// go first. A new action after an undo drops what could be redone.
class UndoHistory : public host::SceneHistory {
 public:
  static constexpr size_t kLevels = 30;
  static constexpr size_t kBudgetBytes = 16u << 20;

  explicit UndoHistory(host::World& world) : world_(world) {}

  using host::SceneHistory::record;
  void record(const std::string& what) override;
  bool undo() override;
  bool redo() override;
  bool canUndo() const override { return !undo_.empty(); }
  bool canRedo() const override { return !redo_.empty(); }
  std::string undoName() const override { return undo_.empty() ? "" : undo_.back().what; }
  std::string redoName() const override { return redo_.empty() ? "" : redo_.back().what; }
  bool saveSlot(const std::string& slot, std::string& message) override;
  bool loadSlot(const std::string& slot, std::string& message) override;
  /// A link on the clipboard, or past kMostLinkBytes the "shared" save slot.
  bool shareScene(std::string& message) override;
  std::vector<host::GalleryPlace> gallery() override;
  bool saveToGallery(size_t place, std::string& message) override;
  bool loadFromGallery(size_t place, std::string& message) override;
  bool deleteFromGallery(size_t place, std::string& message) override;

  size_t undoLevels() const { return undo_.size(); }
  size_t redoLevels() const { return redo_.size(); }
  /// Bytes the kept snapshots take.
  size_t bytes() const;

 private:
  using Snapshot = std::vector<std::uint8_t>;
  /// A scene kept for undo or redo, with the name of the action it comes before.
  struct Step {
    Snapshot scene;
    std::string what;
  };
  Snapshot take();
  bool bringBack(std::deque<Step>& from, std::deque<Step>& to);
  void trim();

  host::World& world_;
  std::deque<Step> undo_, redo_;
  bool restoring_ = false;  ///< a restore waits for the end of the frame
};

/// Gives the world its undo history and save slots.
void installHistory(host::World& world);

}  // namespace app
