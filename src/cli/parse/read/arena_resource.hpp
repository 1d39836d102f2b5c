#pragma once
/// @file
/// The memory resource of a parse's arena: a caller's buffer handed out front
/// to back, the heap past it, everything given back at once when it ends.
/// std::pmr::monotonic_buffer_resource does the same; a parse draws a dozen
/// small blocks from it, and this one hands out each in a few instructions
/// and ends in fewer.

#include <cstddef>
#include <memory_resource>
#include <optional>

namespace cli::detail {

/// A buffer of the caller's, handed out front to back, never reused; past
/// its end, blocks of the heap (std::pmr::new_delete_resource()), which may
/// throw std::bad_alloc. Frees what it drew from the heap when it ends.
class ArenaResource final : public std::pmr::memory_resource {
 public:
  /// Hands out the `size` bytes at `buffer`, which must outlive it.
  ArenaResource(void* buffer, std::size_t size) noexcept
      : next_(static_cast<std::byte*>(buffer)), end_(static_cast<std::byte*>(buffer) + size) {}
  ArenaResource(const ArenaResource&) = delete;
  ArenaResource& operator=(const ArenaResource&) = delete;
  ArenaResource(ArenaResource&&) = delete;
  ArenaResource& operator=(ArenaResource&&) = delete;
  ~ArenaResource() override = default;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* /*block*/, std::size_t /*bytes*/, std::size_t /*alignment*/) override {}
  [[gnu::noinline, gnu::cold]] void* from_heap(std::size_t bytes, std::size_t alignment);
  [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::byte* next_;  // the first byte of the buffer not handed out
  std::byte* end_;
  std::optional<std::pmr::monotonic_buffer_resource> heap_;  // once the buffer is used up
};

}  // namespace cli::detail
