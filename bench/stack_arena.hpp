#pragma once
// A memory resource over a stack buffer, for the engine benchmarks' grammar
// and matches (vorn::try_parse_cli draws from one heap block instead, see
// vorn/parse/try_parse_cli.cpp): allocations beyond the buffer spill over to the
// heap.

#include <array>
#include <cstddef>
#include <memory_resource>

namespace bench {

struct StackArena {
  static constexpr std::size_t size = std::size_t{32} * 1024;

  StackArena() = default;
  StackArena(const StackArena&) = delete;
  StackArena& operator=(const StackArena&) = delete;

  alignas(std::max_align_t) std::array<std::byte, size> buffer;  // left uninitialised, as in the parse entry
  std::pmr::monotonic_buffer_resource resource{buffer.data(), buffer.size()};
};

}  // namespace bench
