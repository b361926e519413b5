// The server's allocator settings: a large block freed goes back to the
// system at once, whatever large blocks were freed before it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "app/serve/server_memory.h"

namespace {

// Blocks mapped on their own, as the allocator counts them.
std::size_t mappedBlocks() { return mallinfo2().hblks; }

// A block of `bytes`, touched so that it is really held, and whether it was
// mapped on its own.
bool mappedOnItsOwn(std::size_t bytes) {
  const std::size_t before = mappedBlocks();
  void* block = std::malloc(bytes);
  if (!block) throw std::bad_alloc();
  std::memset(block, 1, bytes);
  const bool mapped = mappedBlocks() == before + 1;
  std::free(block);
  EXPECT_EQ(mappedBlocks(), before) << "the block was not given back when freed";
  return mapped;
}

TEST(ServerMemory, LargeBlocksAreMappedOnTheirOwnEvenAfterALargerOneWasFreed) {
  vltjc::serve::keepMemoryReturnable();
  // Left to itself, glibc would now map only blocks of 32 MB or more, and a
  // page image freed would stay in the arena.
  ASSERT_TRUE(mappedOnItsOwn(std::size_t{32} << 20));
  for (const std::size_t bytes : {vltjc::serve::kMappedFrom * 4, std::size_t{6} << 20})
    EXPECT_TRUE(mappedOnItsOwn(bytes)) << bytes << " bytes were taken from an arena";
}

}  // namespace
