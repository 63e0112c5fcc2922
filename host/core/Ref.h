#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class SlotTable;
class Slotted;
class Object;
class Component;

/// Whether a slot holds a T (an object, or a component of class T). Defined with Component.
template <class T>
bool slotHolds(const Slotted* s, bool component);

/// Anything a handle can point at (objects and components) carries its slot.
class Slotted {
 public:
  Slotted() = default;
  // A copy is a new thing: it gets its own slot when it joins a world.
  Slotted(const Slotted&) {}
  Slotted& operator=(const Slotted&) { return *this; }
  SlotTable* slots() const { return table_; }
  uint32_t slotIndex() const { return index_; }
  uint32_t slotGeneration() const { return generation_; }

 private:
  friend class SlotTable;
  SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Slot index + generation for every live object and component of a world. A slot is reused
/// with a new generation, so an old handle never resolves to the newcomer.
class SlotTable {
 public:
  SlotTable() { entries_.push_back({}); }  // slot 0 is "none"
  /// Objects and components are told apart, so that a debug build can check every handle.
  void add(Slotted* s, bool component);
  void remove(Slotted* s);
  Slotted* resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= entries_.size()) return nullptr;
    const Entry& e = entries_[index];
    return e.generation == generation ? e.ptr : nullptr;
  }
  bool holdsComponent(uint32_t index) const {
    return index < entries_.size() && entries_[index].component;
  }
  size_t liveCount() const { return entries_.size() - 1 - free_.size(); }
  void prefetch(uint32_t index) const {
    if (index < entries_.size()) __builtin_prefetch(&entries_[index]);
  }

 private:
  struct Entry {
    Slotted* ptr = nullptr;
    uint32_t generation = 0;
    bool component = false;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
};

/// Untyped weak handle. Compares equal to nullptr once its target is destroyed.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Slotted* s) {
    if (s && s->slots()) {
      table_ = s->slots();
      index_ = s->slotIndex();
      generation_ = s->slotGeneration();
    }
  }
  Slotted* resolveSlot() const { return table_ ? table_->resolve(index_, generation_) : nullptr; }
  /// Asks for the slot ahead of resolving it, when walking many handles.
  void prefetch() const {
    if (table_) table_->prefetch(index_);
  }
  uint32_t slotIndex() const { return index_; }
  void reset() { *this = RefBase(); }
  bool operator==(std::nullptr_t) const { return resolveSlot() == nullptr; }
  explicit operator bool() const { return resolveSlot() != nullptr; }
  bool sameTarget(const RefBase& o) const {
    return table_ == o.table_ && index_ == o.index_ && generation_ == o.generation_;
  }
  /// The target is a component (false for an object, or for none).
  bool holdsComponent() const { return table_ && table_->holdsComponent(index_); }

 private:
  SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Typed weak handle to an object or a component. Never keep raw pointers across frames.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) : RefBase(p) {}
  /// The target, or null once it is gone. Only a T is ever stored in a Ref<T> (the field
  /// writers check the type); debug builds check it again here.
  T* get() const {
    Slotted* s = resolveSlot();
    assert(!s || slotHolds<T>(s, holdsComponent()));
    return static_cast<T*>(s);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
};

}  // namespace host
