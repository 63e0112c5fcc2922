/*
 * Hands out and takes back the numbered slots through which weak handles find their targets,
 * keeping freed slots on a list for reuse.
 */
#include "host/core/Ref.h"

#include <cassert>

namespace host {

void SlotTable::add(Slotted* s, bool component) {
  assert(s->index_ == 0 && "a thing holds one slot at a time");
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  assert(entries_[index].ptr == nullptr && "a reused slot was still held");
  entries_[index].ptr = s;
  entries_[index].component = component;
  s->table_ = this;
  s->index_ = index;
  s->generation_ = entries_[index].generation;
}

void SlotTable::remove(Slotted* s) {
  if (s->table_ != this || s->index_ == 0) return;
  Entry& e = entries_[s->index_];
  assert(e.ptr == s && "the slot was taken by something else");
  e.ptr = nullptr;
  // A handle taken at generation 0 no longer resolves once the slot is at 1, even after reuse.
  ++e.generation;
  free_.push_back(s->index_);
  s->index_ = 0;
}

}  // namespace host
