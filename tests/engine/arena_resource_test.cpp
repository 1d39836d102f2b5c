// The parse arena's memory resource: blocks from the caller's buffer, each
// aligned as asked and none overlapping another, then from the default
// resource once the buffer is used up; running out there throws.

#include "cli/parse/read/arena_resource.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <vector>

namespace {

struct Request {
  std::size_t bytes;
  std::size_t alignment;
};

bool aligned(const void* block, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

// Whether `bytes` at `block` lie wholly outside `buffer` (compared as
// addresses: the two are different objects).
template <std::size_t N>
bool outside(const std::byte* block, std::size_t bytes, const std::array<std::byte, N>& buffer) {
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
  return at + bytes <= start || at >= start + N;
}

// Odd sizes between stricter alignments, so that padding is needed; a block of nothing too.
constexpr std::array<Request, 9> requests{{{1, 1}, {3, 2}, {8, 8}, {5, 4}, {24, 16}, {1, 64}, {40, 8}, {0, 8}, {7, 1}}};

TEST(ArenaResource, HandsOutTheBufferAlignedAndWithoutOverlap) {
  alignas(std::max_align_t) std::array<std::byte, 512> buffer{};
  cli::detail::ArenaResource arena(buffer.data(), buffer.size());
  const std::byte* end_of_last = buffer.data();
  for (const Request& request : requests) {
    auto* block = static_cast<std::byte*>(arena.allocate(request.bytes, request.alignment));
    EXPECT_TRUE(aligned(block, request.alignment)) << request.bytes << " bytes at " << request.alignment;
    EXPECT_GE(block, end_of_last) << "overlaps the block before";
    EXPECT_LE(block + request.bytes, buffer.data() + buffer.size());
    std::memset(block, 0xA5, request.bytes);
    end_of_last = block + request.bytes;
  }
  EXPECT_TRUE(arena.is_equal(arena));
  cli::detail::ArenaResource other(buffer.data(), buffer.size());
  EXPECT_FALSE(arena.is_equal(other));
}

TEST(ArenaResource, PastTheBufferDrawsFromTheDefaultResource) {
  alignas(std::max_align_t) std::array<std::byte, 64> buffer{};
  cli::detail::ArenaResource arena(buffer.data(), buffer.size());
  void* first = arena.allocate(48, 8);
  EXPECT_EQ(first, buffer.data());
  // Neither fits in the 16 bytes left: both come from the heap, still aligned,
  // and hold what is written to them (the sanitizers see any overrun, and any
  // block not given back when the arena ends).
  std::vector<std::byte*> spilled;
  for (const Request request : {Request{32, 32}, Request{1000, 16}}) {
    auto* block = static_cast<std::byte*>(arena.allocate(request.bytes, request.alignment));
    EXPECT_TRUE(aligned(block, request.alignment));
    EXPECT_TRUE(outside(block, request.bytes, buffer));
    std::memset(block, 0x5A, request.bytes);
    spilled.push_back(block);
  }
  EXPECT_NE(spilled[0], spilled[1]);
  // What still fits comes from the buffer again.
  EXPECT_EQ(arena.allocate(16, 8), buffer.data() + 48);
}

TEST(ArenaResource, RunningOutPastTheBufferThrows) {
  alignas(std::max_align_t) std::array<std::byte, 64> buffer{};
  cli::detail::ArenaResource arena(buffer.data(), buffer.size());
  std::pmr::memory_resource* previous = std::pmr::set_default_resource(std::pmr::null_memory_resource());
  bool threw = false;
  try {
    (void)arena.allocate(32, 8);  // fits
    (void)arena.allocate(64, 8);  // does not
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  std::pmr::set_default_resource(previous);
  EXPECT_TRUE(threw);
}

}  // namespace
