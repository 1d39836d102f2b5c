// vorn::try_parse_cli on long and odd vectors: how the cost grows with the
// length of a message, and what words that end a parse early cost.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "numbered_word.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace bench {
namespace {

std::vector<std::string> vector_of(std::initializer_list<const char*> head) {
  return std::vector<std::string>(head.begin(), head.end());
}

// Runs try_parse_cli on `args` once per iteration and checks the outcome.
void run_parse(benchmark::State& state, const std::vector<std::string>& args, bool parses) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    auto cli = vorn::try_parse_cli(args);
    if (cli.has_value() != parses) state.SkipWithError("the vector did not parse as expected");
    benchmark::DoNotOptimize(cli);
  }
  allocs.report(state);
}

// `vorn new-alarm a b w0 ... wN-1`: every word joins the message.
void BM_vorn_new_alarm_words(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> args = vector_of({"vorn", "new-alarm", "a", "b"});
  for (std::size_t i = 0; i < n; ++i) args.push_back(numbered_word("w", i));
  run_parse(state, args, true);
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One 10 MiB word as the message: validated and copied, never split.
void BM_vorn_new_alarm_10mib_word(benchmark::State& state) {
  constexpr std::size_t size = std::size_t{10} * 1024 * 1024;
  std::vector<std::string> args = vector_of({"vorn", "new-alarm", "a", "b"});
  args.emplace_back(size, 'x');
  run_parse(state, args, true);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// `vorn poll x --u1 ... --uN`: the first unknown option ends the parse, so
// the cost should not depend on N.
void BM_vorn_poll_unknown_options(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> args = vector_of({"vorn", "poll", "x"});
  for (std::size_t i = 1; i <= n; ++i) args.push_back(numbered_word("--u", i));
  run_parse(state, args, false);
}

// `vorn live amend-signoff x -- -- ...`: the first "--" ends the options,
// every later one is a word of the message.
void BM_vorn_amend_signoff_dash_dash(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> args = vector_of({"vorn", "live", "amend-signoff", "x"});
  args.insert(args.end(), n, "--");
  run_parse(state, args, true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// `vorn help live help live ...`: a help chain of N words after `vorn`.
void BM_vorn_help_chain(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> args = vector_of({"vorn"});
  for (std::size_t i = 0; i < n; ++i) args.emplace_back(i % 2 == 0 ? "help" : "live");
  run_parse(state, args, false);
}

BENCHMARK(BM_vorn_new_alarm_words)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_vorn_new_alarm_10mib_word)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_vorn_poll_unknown_options)
    ->Arg(10)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_vorn_amend_signoff_dash_dash)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_vorn_help_chain)->Arg(10'000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
