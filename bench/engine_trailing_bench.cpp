// The engine alone: a trailing list of N words, to show that the cost of a
// parse grows linearly with the length of the vector.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "cli/parse/read/parse.hpp"
#include "numbered_word.hpp"

namespace bench {
namespace {

void BM_engine_trailing_words(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  cli::Command root("tool");
  root.add_arg(cli::Arg::positional("words", "WORD").with_trailing());
  std::vector<std::string> args;
  args.reserve(n + 1);
  args.emplace_back("tool");
  for (std::size_t i = 0; i < n; ++i) args.push_back(numbered_word("w", i));

  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    auto matches = cli::parse(root, args);
    if (!matches) state.SkipWithError("the trailing list did not parse");
    benchmark::DoNotOptimize(matches);
  }
  allocs.report(state);
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_engine_trailing_words)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
