#pragma once

namespace host {

/// Asks the C library for large memory pages (2 MB on x86-64) for the heap. A crowd's bodies,
/// joints and objects spread over tens of megabytes; with small pages nearly every look at one
/// of them also misses the processor's cache of page addresses, in Box2D's step as in ours.
/// glibc reads this setting only when a program starts, so the program is started again with
/// it, once: call this first thing in main, before anything is read or opened. Where it does
/// not apply (another C library, the setting already given, large pages off in the system, the
/// restart failing) it returns and the program goes on as it is.
void useLargePages(char** argv);

}  // namespace host
