#include "cli/parse/read/arena_resource.hpp"

#include <cstdint>

namespace cli::detail {

void* ArenaResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  // `alignment` is a power of two, as every memory resource's is.
  const std::size_t padding = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
  const auto room = static_cast<std::size_t>(end_ - next_);
  if (padding <= room && bytes <= room - padding) {
    std::byte* block = next_ + padding;
    next_ = block + bytes;
    return block;
  }
  return from_heap(bytes, alignment);
}

// Apart from the buffer's path, which then saves no registers.
void* ArenaResource::from_heap(std::size_t bytes, std::size_t alignment) {
  if (!heap_) heap_.emplace();
  return heap_->allocate(bytes, alignment);
}

}  // namespace cli::detail
