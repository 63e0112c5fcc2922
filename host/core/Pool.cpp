#include "host/core/Pool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define STICKBOX_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STICKBOX_POOL_OFF 1
#endif
#endif

namespace host {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 2048;  // bigger blocks come from the heap
constexpr std::size_t kChunk = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* bump = nullptr;
  char* end = nullptr;
};

struct Pools {
  std::array<SizeClass, kLargest / kGrain + 1> classes;
  std::vector<char*> chunks;  // kept for the life of the program
};

Pools& pools() {
  static Pools* p = new Pools;  // never destroyed: blocks may be released during exit
  return *p;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Pool::allocate(std::size_t size, std::size_t align) {
#ifdef STICKBOX_POOL_OFF
  return ::operator new (size, std::align_val_t{align});
#else
  if (size == 0 || size > kLargest || align > kMaxAlign)
    return ::operator new (size, std::align_val_t{align});
  SizeClass& c = pools().classes[classOf(size)];
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  std::size_t block = classOf(size) * kGrain;
  if (c.bump == nullptr || c.bump + block > c.end) {
    // Block sizes are multiples of their alignment, so a cache-line-aligned chunk keeps every
    // block of the class aligned.
    char* chunk = static_cast<char*>(::operator new (kChunk, std::align_val_t{kMaxAlign}));
    pools().chunks.push_back(chunk);
    c.bump = chunk;
    c.end = chunk + kChunk;
  }
  void* out = c.bump;
  c.bump += block;
  return out;
#endif
}

void Pool::release(void* block, std::size_t size, std::size_t align) {
  if (!block) return;
#ifdef STICKBOX_POOL_OFF
  ::operator delete (block, std::align_val_t{align});
  (void)size;
#else
  if (size == 0 || size > kLargest || align > kMaxAlign) {
    ::operator delete (block, std::align_val_t{align});
    return;
  }
  SizeClass& c = pools().classes[classOf(size)];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = c.free;
  c.free = b;
#endif
}

}  // namespace host
