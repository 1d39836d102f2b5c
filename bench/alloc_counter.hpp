#pragma once
// Heap allocations made through the global operator new, counted by the
// replacement operators in alloc_counter.cpp. Every form of operator new
// (plain, array, nothrow, aligned) counts one allocation.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Allocations (and bytes asked for) since the program started, all threads.
[[nodiscard]] std::uint64_t allocation_count();
[[nodiscard]] std::uint64_t allocated_bytes();

// Counts the allocations of a benchmark's timed loop and reports them per
// iteration as the counters "allocs" and "alloc_bytes". Create it right
// before the loop, call report() right after it.
class AllocationCounter {
 public:
  AllocationCounter() : allocations_(allocation_count()), bytes_(allocated_bytes()) {}

  void report(benchmark::State& state) const {
    // Read both before the first counter is stored: storing one allocates.
    const auto allocations = static_cast<double>(allocation_count() - allocations_);
    const auto bytes = static_cast<double>(allocated_bytes() - bytes_);
    state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["alloc_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
  }

 private:
  std::uint64_t allocations_;
  std::uint64_t bytes_;
};

}  // namespace bench
