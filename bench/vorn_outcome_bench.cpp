// vorn::try_parse_cli over the vectors of each outcome class (a record, a
// display, each kind of error), the classes bench/instructions/per_class.sh
// counts instructions for: time per parse, averaged over the class.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "alloc_counter.hpp"
#include "instructions/outcome_classes.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace bench {
namespace {

void BM_outcome_class(benchmark::State& state, const OutcomeClass& outcome) {
  const bool succeeds = outcome.name.starts_with("success");
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    for (const auto& vector : outcome.vectors) {
      auto cli = vorn::try_parse_cli(vector);
      if (cli.has_value() != succeeds) state.SkipWithError("a vector did not end as its class says");
      benchmark::DoNotOptimize(cli);
    }
  }
  allocs.report(state);
  // Items are parses: the rate is parses a second, its inverse the time of one.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(outcome.vectors.size()));
}

// Registered at start-up like the BENCHMARK macro does; an exception there
// ends the program, which is what a benchmark program should do.
[[maybe_unused]] const bool registered = [] {  // NOLINT(cert-err58-cpp)
  for (const OutcomeClass& outcome : outcome_classes()) {
    benchmark::RegisterBenchmark(("BM_outcome_class/" + std::string(outcome.name)).c_str(), BM_outcome_class, outcome)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  return true;
}();

}  // namespace
}  // namespace bench
