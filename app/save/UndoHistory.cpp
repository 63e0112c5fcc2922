/*
 * Keeps whole-scene snapshots on two stacks, newest at the back, and steps through them by
 * exchange: the present scene goes on one stack as a step from the other is restored. A new
 * recording clears the redo stack, and both paths end by trimming. From a successful restore until
 * the frame ends, a flag blocks recording and further steps. Loading a slot or a gallery place
 * records a step as well.
 */
#include "app/save/UndoHistory.h"

#include <memory>

#include "app/save/CompactSnapshot.h"
#include "app/save/SavedScenes.h"
#include "app/save/SceneGallery.h"
#include "app/save/SceneLink.h"
#include "app/save/Snapshot.h"
#include "host/core/World.h"

namespace app {

UndoHistory::Snapshot UndoHistory::take() { return takeSnapshot(world_); }

void UndoHistory::record(const std::string& what) {
  if (restoring_) return;
  undo_.push_back({take(), what});
  redo_.clear();
  trim();
}

// Redo bytes count towards the budget, yet only undo steps are dropped, and the newest of them
// stays even if it alone is over the budget.
void UndoHistory::trim() {
  while (undo_.size() > kLevels) undo_.pop_front();
  while (undo_.size() > 1 && bytes() > kBudgetBytes) undo_.pop_front();
}

size_t UndoHistory::bytes() const {
  size_t n = 0;
  for (const auto& s : undo_) n += s.scene.size();
  for (const auto& s : redo_) n += s.scene.size();
  return n;
}

bool UndoHistory::undo() { return bringBack(undo_, redo_); }

bool UndoHistory::redo() { return bringBack(redo_, undo_); }

// The scene as it is now goes on the other stack, with the same action's name, so that the step
// can be taken back.
bool UndoHistory::bringBack(std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty() || restoring_) return false;
  // Taken before the restore changes the world, and kept local so that a failed restore leaves
  // both stacks as they were. Undoing "spawn" with A on the undo stack leaves that stack empty and
  // puts B, the scene at the call, on the redo stack as "spawn".
  Step now{take(), from.back().what};
  std::string error;
  if (!restoreSnapshot(world_, from.back().scene, error)) return false;
  from.pop_back();
  to.push_back(std::move(now));
  // A record() later in this frame would clear redo_ and lose the step an undo has just put there.
  restoring_ = true;
  world_.atFrameEnd([this] { restoring_ = false; });
  trim();
  return true;
}

bool UndoHistory::saveSlot(const std::string& slot, std::string& message) {
  std::optional<std::filesystem::path> file = slotFile(slot, message);
  if (!file) return false;
  if (!saveScene(world_, *file, message)) return false;
  message = "saved";
  return true;
}

bool UndoHistory::loadSlot(const std::string& slot, std::string& message) {
  std::optional<std::filesystem::path> file = slotFile(slot, message);
  if (!file) return false;
  if (!std::filesystem::exists(*file)) {
    message = "nothing saved yet";
    return false;
  }
  if (!loadScene(world_, *file, message)) return false;
  record("loading");  // the scene before the load can be had back
  message = "loaded";
  return true;
}

bool UndoHistory::shareScene(std::string& message) {
  if (!sceneLinksWork() && pageMakesLinks() && shareThroughPage(takeSnapshot(world_))) {
    message = "making the link";
    return true;
  }
  std::string link = makeSceneLink(world_, message);
  if (!link.empty() && link.size() <= kMostLinkBytes) {
    world_.app().copyText(link);
    // Rounds up: 1024 bytes give 1 KB, 1025 give 2 KB.
    message = "link copied (" + std::to_string((link.size() + 1023) / 1024) + " KB)";
    return true;
  }
  // Too large for a link (or no links in this build): a scene file does instead.
  std::string reason = link.empty() ? message : "too large for a link";
  // Further calls are handed message from here on, so the reason had to be copied first.
  std::optional<std::filesystem::path> file = slotFile("shared", message);
  if (!file || !saveScene(world_, *file, message)) return false;
  message = reason + ": saved as " + file->string();
  return true;
}

std::vector<host::GalleryPlace> UndoHistory::gallery() { return readGallery(); }

bool UndoHistory::saveToGallery(size_t place, std::string& message) {
  // Without app:: the name would find this member instead of the free function.
  return app::saveToGallery(world_, place, message);
}

bool UndoHistory::loadFromGallery(size_t place, std::string& message) {
  if (!app::loadFromGallery(world_, place, message)) return false;
  record();  // the scene before the load can be had back
  return true;
}

bool UndoHistory::deleteFromGallery(size_t place, std::string& message) {
  return app::deleteFromGallery(place, message);
}

void installHistory(host::World& world) { world.setHistory(std::make_unique<UndoHistory>(world)); }

}  // namespace app
