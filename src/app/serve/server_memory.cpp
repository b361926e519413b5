#include "app/serve/server_memory.h"

#include <malloc.h>

namespace vltjc::serve {

void keepMemoryReturnable() {
  // Either refused leaves glibc's own choice: the server runs on, holding more.
  mallopt(M_ARENA_MAX, kArenas);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom));
}

void giveBackFreedMemory() { malloc_trim(0); }

}  // namespace vltjc::serve
