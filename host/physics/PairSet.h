#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

/// The pairs of colliders met in one physics step, as keys that are never 0: open addressing in
/// a table that keeps its room, so that the contacts of a crowd allocate nothing from step to
/// step.
class PairSet {
 public:
  /// False when the key was in already.
  bool insert(uint64_t key) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = spread(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  void clear() {
    if (count_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
  }
  size_t size() const { return count_; }

 private:
  // Keys are two small ids side by side: mixed, so that neighbouring ids do not crowd together.
  static size_t spread(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<size_t>(k);
  }
  void grow() {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), 0);
    count_ = 0;
    for (uint64_t k : old)
      if (k) insert(k);
  }
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

}  // namespace host
