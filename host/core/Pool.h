#pragma once
#include <cstddef>
#include <new>

namespace host {

/// Blocks for objects and components, carved in creation order out of large chunks, one free
/// list per size: the parts of a crowd lie together in memory instead of scattered over the
/// heap, which is what makes walking a thousand stickmen a step cheap. Under AddressSanitizer
/// it hands out plain heap blocks, so that the sanitizer still sees every use after free.
///
/// Blocks are aligned to the largest power of two that divides their size, from 16 up to 64:
/// a class declared alignas(64) gets blocks that start on a cache line.
class Pool {
 public:
  static constexpr std::size_t kMaxAlign = 64;
  static void* allocate(std::size_t size, std::size_t align = 16);
  static void release(void* block, std::size_t size, std::size_t align = 16);
};

/// Mix into a class to take its instances from the Pool.
struct Pooled {
  static void* operator new(std::size_t size) { return Pool::allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t a) {
    return Pool::allocate(size, static_cast<std::size_t>(a));
  }
  static void operator delete(void* block, std::size_t size) { Pool::release(block, size); }
  static void operator delete(void* block, std::size_t size, std::align_val_t a) {
    Pool::release(block, size, static_cast<std::size_t>(a));
  }
};

}  // namespace host
