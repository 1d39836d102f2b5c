// Replacement global allocation functions that count every allocation, so
// that the benchmarks can report how many heap allocations a parse makes.
// The counters are relaxed atomics: the benchmark library may run threads,
// and a count needs no ordering with anything else.

#include "alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> bytes{0};

void count(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  bytes.fetch_add(size, std::memory_order_relaxed);
}

// malloc with the new-handler loop that operator new is required to run;
// nullptr only when no handler is installed.
void* allocate(std::size_t size) {
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) / alignment * alignment;
  for (;;) {
    if (void* p = std::aligned_alloc(alignment, rounded)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

void* counted(std::size_t size) {
  count(size);
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}

void* counted(std::size_t size, std::align_val_t align) {
  count(size);
  if (void* p = allocate_aligned(size, align)) return p;
  throw std::bad_alloc();
}

void* counted_nothrow(std::size_t size) noexcept {
  count(size);
  return allocate(size);
}

void* counted_nothrow(std::size_t size, std::align_val_t align) noexcept {
  count(size);
  return allocate_aligned(size, align);
}

}  // namespace

std::uint64_t allocation_count() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t allocated_bytes() { return bytes.load(std::memory_order_relaxed); }

}  // namespace bench

// NOLINTBEGIN(misc-new-delete-overloads): every form is replaced, in pairs.
void* operator new(std::size_t size) { return bench::counted(size); }
void* operator new[](std::size_t size) { return bench::counted(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return bench::counted_nothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return bench::counted_nothrow(size); }
void* operator new(std::size_t size, std::align_val_t align) { return bench::counted(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::counted(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t& /*tag*/) noexcept {
  return bench::counted_nothrow(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& /*tag*/) noexcept {
  return bench::counted_nothrow(size, align);
}

// malloc and aligned_alloc memory are both released with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t /*align*/) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t /*align*/) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t /*align*/, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t /*align*/, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/, std::align_val_t /*align*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/, std::align_val_t /*align*/) noexcept { std::free(p); }
// NOLINTEND(misc-new-delete-overloads)
