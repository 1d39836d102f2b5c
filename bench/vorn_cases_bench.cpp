// vorn::try_parse_cli over the vectors of named parse cases, one benchmark
// per case; and the grammar build alone, on the heap and in a stack buffer.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.hpp"
#include "stack_arena.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/parse/try_parse_cli.hpp"
#include "vorn_case_vectors.hpp"

namespace bench {
namespace {

void BM_try_parse_cli(benchmark::State& state, const CaseVector& vector) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    auto cli = vorn::try_parse_cli(vector.args);
    if (cli.has_value() != vector.parses) state.SkipWithError("the vector did not parse as its case expects");
    benchmark::DoNotOptimize(cli);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

void BM_build_root_command_heap(benchmark::State& state) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    const cli::Command root = vorn::build_root_command();
    benchmark::DoNotOptimize(root);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

void BM_build_root_command_stack(benchmark::State& state) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    StackArena arena;
    const cli::Command root = vorn::build_root_command(&arena.resource);
    benchmark::DoNotOptimize(root);
  }
  allocs.report(state);
  state.SetItemsProcessed(state.iterations());
}

// Registered at start-up like the BENCHMARK macro does; an exception there
// ends the program, which is what a benchmark program should do.
[[maybe_unused]] const bool registered = [] {  // NOLINT(cert-err58-cpp)
  for (const CaseVector& vector : vorn_case_vectors()) {
    benchmark::RegisterBenchmark(("BM_try_parse_cli/" + std::string(vector.name)).c_str(), BM_try_parse_cli, vector)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  return true;
}();

BENCHMARK(BM_build_root_command_heap)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_build_root_command_stack)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
