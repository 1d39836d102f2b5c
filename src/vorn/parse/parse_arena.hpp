#pragma once
// The memory one parse's grammar and matches draw from. The grammar is built
// afresh for every parse; drawing it from a block set aside for the purpose
// costs neither a heap allocation nor stack, which a program started with a
// small stack (or a thread with one) cannot spare. One parse at a time
// borrows the block; a parse on another thread meanwhile draws from the heap.
// What outgrows the block spills over to the heap.

#include <cstddef>
#include <memory_resource>
#include <optional>

namespace vorn {

class ParseArena {
 public:
  // Room for the grammar (7.2 KiB), the matches of a short command line (1
  // to 1.6 KiB) and the second grammar a conversion error is shown against.
  static constexpr std::size_t block_size = std::size_t{16} * 1024;

  ParseArena();
  ~ParseArena();
  ParseArena(const ParseArena&) = delete;
  ParseArena& operator=(const ParseArena&) = delete;
  ParseArena(ParseArena&&) = delete;
  ParseArena& operator=(ParseArena&&) = delete;

  [[nodiscard]] std::pmr::memory_resource* resource() { return &*memory_; }
  // Whether this arena borrowed the block, rather than drawing from the heap.
  [[nodiscard]] bool holds_block() const { return holds_block_; }

 private:
  bool holds_block_;
  std::optional<std::pmr::monotonic_buffer_resource> memory_;
};

}  // namespace vorn
