#pragma once
// C++20 coroutines. Older standard libraries (Debian's Emscripten ships libc++ 13) have them
// only as std::experimental; the compiler accepts either, so the names are brought over.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
