// Where the heap allocations of a short vorn parse come from. The grammar
// and the matches draw from the parse's arena block, so what is left is the
// values that own their text (a word longer than std::string's in-place
// buffer, a list field's vector) and, for a failed parse, the error text and
// the search for a similar name.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "alloc_counter.hpp"
#include "cli/base/text/similar_name.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace bench {
namespace {

void BM_alloc_source(benchmark::State& state, const std::vector<std::string>& args) {
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    auto cli = vorn::try_parse_cli(args);
    if (!cli) state.SkipWithError("the vector did not parse");
    benchmark::DoNotOptimize(cli);
  }
  allocs.report(state);
}

// Words of at most 15 bytes stay in std::string's own buffer: no allocation.
BENCHMARK_CAPTURE(BM_alloc_source, short_words,
                  std::vector<std::string>{"vorn", "poll", "myid", "--session-id", "abc-123-uuid"});
// A 36-byte session id: one allocation, made for the match's value and
// moved on into the record.
BENCHMARK_CAPTURE(BM_alloc_source, one_long_word,
                  std::vector<std::string>{"vorn", "poll", "myid", "--session-id",
                                           "123e4567-e89b-12d3-a456-426614174000"});
// A list field: the record's std::vector<std::string>, one allocation.
BENCHMARK_CAPTURE(BM_alloc_source, list_of_short_words,
                  std::vector<std::string>{"vorn", "live", "amend-signoff", "doyle", "extra", "work", "done"});
// The same list with three long words: one more allocation per word.
BENCHMARK_CAPTURE(BM_alloc_source, list_of_long_words,
                  std::vector<std::string>{"vorn", "live", "amend-signoff", "doyle", "additional-context-one",
                                           "additional-context-two", "additional-context-three"});

// The similar-name search of `vorn foobar`, alone: it compares the word with
// every shown top-level name and "help", copying each into code points and
// marking matches in two vectors.
void BM_closest_match_top_level(benchmark::State& state) {
  const cli::Command root = vorn::build_root_command();
  std::vector<std::string_view> names;
  for (const cli::Command& sub : root.subcommands()) {
    if (!sub.is_hidden()) names.push_back(sub.name());
  }
  names.emplace_back("help");
  AllocationCounter allocs;
  for ([[maybe_unused]] auto _ : state) {
    auto close = cli::closest_match("foobar", names);
    benchmark::DoNotOptimize(close);
  }
  allocs.report(state);
  state.counters["candidates"] = static_cast<double>(names.size());
}
BENCHMARK(BM_closest_match_top_level);

}  // namespace
}  // namespace bench
