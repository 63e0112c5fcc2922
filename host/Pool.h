#pragma once
#include <cstddef>

namespace host {

/// Blocks for objects and components, carved in creation order out of large chunks, one free
/// list per size: the parts of a crowd lie together in memory instead of scattered over the
/// heap, which is what makes walking a thousand stickmen a step cheap. Under AddressSanitizer
/// it hands out plain heap blocks, so that the sanitizer still sees every use after free.
class Pool {
 public:
  static void* allocate(std::size_t size);
  static void release(void* block, std::size_t size);
};

/// Mix into a class to take its instances from the Pool.
struct Pooled {
  static void* operator new(std::size_t size) { return Pool::allocate(size); }
  static void operator delete(void* block, std::size_t size) { Pool::release(block, size); }
};

}  // namespace host
