#pragma once
#include <cstddef>
#include <vector>

#include "host/core/Behaviour.h"

namespace host {

/// The behaviours the world calls for one hook (every frame, or every physics step), in the
/// order they came to life. Removal leaves a hole that compact() closes at the end of the frame,
/// so a callback may destroy anything while the list is walked.
class BehaviourList {
 public:
  explicit BehaviourList(Behaviour::Hook hook) : hook_(hook) {}
  void add(Behaviour* b) {
    b->listIndex_[hook_] = items_.size();
    items_.push_back(b);
  }
  void remove(Behaviour* b) {
    size_t i = b->listIndex_[hook_];
    if (i < items_.size() && items_[i] == b) items_[i] = nullptr;
  }
  void compact() {
    std::erase(items_, nullptr);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->listIndex_[hook_] = i;
  }
  size_t size() const { return items_.size(); }
  Behaviour* operator[](size_t i) const { return items_[i]; }
  /// Walking a crowd's behaviours misses the caches at every one: call this at each i to have
  /// the ones a little ahead, and their objects, on their way.
  /// The behaviour's own fields begin past its base's 64 bytes.
  void prefetchAhead(size_t i) const {
    if (i + 8 < items_.size()) {
      const char* b = reinterpret_cast<const char*>(items_[i + 8]);
      __builtin_prefetch(b);
      __builtin_prefetch(b + 64);
    }
    if (i + 4 < items_.size())
      if (Behaviour* b = items_[i + 4]) __builtin_prefetch(&b->object());
  }

 private:
  Behaviour::Hook hook_;
  std::vector<Behaviour*> items_;
};

}  // namespace host
