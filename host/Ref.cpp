/*
 * Hands out reusable slots, with a generation that tells successive occupants apart.
 */
#include "host/Ref.h"

namespace host {

void SlotTable::add(Slotted* s) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  entries_[index].ptr = s;
  s->table_ = this;
  s->index_ = index;
  s->generation_ = entries_[index].generation;
}

void SlotTable::remove(Slotted* s) {
  // Index 0 means no slot, so removing twice is harmless.
  if (s->table_ != this || s->index_ == 0) return;
  Entry& e = entries_[s->index_];
  e.ptr = nullptr;
  // A slot freed at generation 4 is next handed out with 5.
  ++e.generation;
  free_.push_back(s->index_);
  s->index_ = 0;
}

}  // namespace host
