// The engine alone: build the synthetic tree and parse a short vector with
// it, as a program does once per run; on the heap and in a stack buffer.

#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "cli/parse/read/parse.hpp"
#include "stack_arena.hpp"
#include "synthetic_tree.hpp"

namespace bench {
namespace {

// Measures time and heap allocations for building the synthetic tree and parsing with it, together
// and apart. Each benchmark creates its AllocationCounter after the untimed set-up and reports
// right after the loop, so only the loop's allocations count. This variant passes no memory
// resource and is the baseline for the ones that hand an arena's resource to the build, the parse
// or both.
void BM_engine_build_parse_heap(benchmark::State& state) {
  const std::span<const std::string> args = synthetic_short_vector();
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    const cli::Command root = build_synthetic_tree();
    auto matches = cli::parse(root, args);
    if (!matches) state.SkipWithError("the short vector did not parse");
    benchmark::DoNotOptimize(matches);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

void BM_engine_build_parse_stack(benchmark::State& state) {
  const std::span<const std::string> args = synthetic_short_vector();
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    // A fresh arena per iteration, so no round starts with space used up by the one before. It is
    // declared ahead of root and matches because locals are destroyed in reverse order, and both
    // must be gone before their memory is.
    StackArena arena;
    const cli::Command root = build_synthetic_tree(&arena.resource);
    auto matches = cli::parse(root, args, {}, &arena.resource);
    if (!matches) state.SkipWithError("the short vector did not parse");
    benchmark::DoNotOptimize(matches);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

// The same with the leaves' arguments borrowed from constant arrays.
void BM_engine_build_parse_stack_borrowed(benchmark::State& state) {
  const std::span<const std::string> args = synthetic_short_vector();
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    StackArena arena;
    // The Declarations argument is the only difference from BM_engine_build_parse_stack, so the
    // gap between the two results is what borrowing changes.
    const cli::Command root = build_synthetic_tree(&arena.resource, Declarations::Borrowed);
    auto matches = cli::parse(root, args, {}, &arena.resource);
    if (!matches) state.SkipWithError("the short vector did not parse");
    benchmark::DoNotOptimize(matches);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

// The two halves of the stack variant, to see where the time goes.
void BM_engine_build_only_stack(benchmark::State& state) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    StackArena arena;
    const cli::Command root = build_synthetic_tree(&arena.resource);
    // Nothing else reads root here; without this the compiler could drop work whose result is
    // unused.
    benchmark::DoNotOptimize(root);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

void BM_engine_parse_only_stack(benchmark::State& state) {
  const std::span<const std::string> args = synthetic_short_vector();
  // Built once, before the counter and the loop, so neither the time nor the allocations of the
  // tree enter the result; the arena below serves the parse alone.
  const cli::Command root = build_synthetic_tree();
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    StackArena arena;
    auto matches = cli::parse(root, args, {}, &arena.resource);
    if (!matches) state.SkipWithError("the short vector did not parse");
    benchmark::DoNotOptimize(matches);
  }
  allocs.report(state);
  // One item is one iteration, so the items-per-second figure reads as parses per second here.
  state.SetItemsProcessed(state.iterations());
}

// Each benchmark runs five times and only the aggregates, such as mean, median and standard
// deviation, are reported.
BENCHMARK(BM_engine_build_parse_heap)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_engine_build_parse_stack)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_engine_build_parse_stack_borrowed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_engine_build_only_stack)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_engine_parse_only_stack)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
