// The block a parse's grammar draws from is lent to one parse at a time: an
// arena made while another holds it draws from the heap, and the block is
// lent again once its holder has ended.

#include "vorn/parse/parse_arena.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

// Fills `size` bytes from the arena: memory that is usable and, being
// written to, shows a fault under the sanitizers if it is not.
void* fill(vorn::ParseArena& arena, std::size_t size, int byte) {
  void* memory = arena.resource()->allocate(size, alignof(std::max_align_t));
  std::memset(memory, byte, size);
  return memory;
}

TEST(ParseArena, TheBlockIsLentToOneArenaAtATime) {
  {
    vorn::ParseArena first;
    EXPECT_TRUE(first.holds_block());
    vorn::ParseArena second;
    EXPECT_FALSE(second.holds_block());
    const auto* a = static_cast<const unsigned char*>(fill(first, 256, 0x11));
    const auto* b = static_cast<const unsigned char*>(fill(second, 256, 0x22));
    EXPECT_EQ(a[255], 0x11);
    EXPECT_EQ(b[0], 0x22);
  }
  vorn::ParseArena after_both;
  EXPECT_TRUE(after_both.holds_block());
}

TEST(ParseArena, MoreThanTheBlockSpillsOverToTheHeap) {
  {
    vorn::ParseArena arena;
    ASSERT_TRUE(arena.holds_block());
    const auto* in_block = static_cast<const unsigned char*>(fill(arena, vorn::ParseArena::block_size / 2, 0x33));
    const auto* spilled = static_cast<const unsigned char*>(fill(arena, vorn::ParseArena::block_size, 0x44));
    EXPECT_EQ(in_block[0], 0x33);
    EXPECT_EQ(spilled[vorn::ParseArena::block_size - 1], 0x44);
    // The first allocation opened the block, so the block runs from there
    // (std::less: an order over pointers into different objects too).
    const std::less<const unsigned char*> before;
    const bool spilled_inside_block =
        !before(spilled, in_block) && before(spilled, in_block + vorn::ParseArena::block_size);
    EXPECT_FALSE(spilled_inside_block);
  }
  vorn::ParseArena next;
  EXPECT_TRUE(next.holds_block());
}

}  // namespace
