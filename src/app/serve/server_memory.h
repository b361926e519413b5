// What the server's memory keeps of sessions that have ended.
//
// Each session works on threads of its own (its windows, its connection,
// its report runs), and glibc gives threads that allocate at once arenas of
// their own. What a thread frees stays in its arena for later allocations and
// is not returned to the system; a large block freed raises the size from
// which blocks are mapped on their own, so later large blocks settle in the
// arenas too. A server that people sign in to and out of for weeks would so
// keep the high-water mark of every arena it ever had, and more as freed
// blocks scatter.
//
// keepMemoryReturnable(), once at the start of the server process before its
// threads allocate: at most kArenas arenas, shared by the sessions, so the
// memory one session frees serves the next; blocks of kMappedFrom bytes or
// more (a page image, a page of a report's rows) mapped on their own, given
// back to the system the moment they are freed.
//
// giveBackFreedMemory(), once a session has ended: the free pages of every
// arena go back to the system, so the server with no session open holds what
// it held before.
#pragma once

#include <cstddef>

namespace vltjc::serve {

inline constexpr int kArenas = 4;
inline constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

void keepMemoryReturnable();
void giveBackFreedMemory();

}  // namespace vltjc::serve
