#include "vorn/parse/parse_arena.hpp"

#include <array>
#include <atomic>

namespace vorn {

namespace {

alignas(std::max_align_t) std::array<std::byte, ParseArena::block_size> block;
std::atomic_flag block_taken;  // starts clear

}  // namespace

ParseArena::ParseArena() : holds_block_(!block_taken.test_and_set(std::memory_order_acquire)) {
  if (holds_block_) {
    memory_.emplace(block.data(), block.size());
  } else {
    memory_.emplace(block_size);
  }
}

ParseArena::~ParseArena() {
  // What spilled over goes back before the block is free for the next parse.
  memory_.reset();
  if (holds_block_) block_taken.clear(std::memory_order_release);
}

}  // namespace vorn
