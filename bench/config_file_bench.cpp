// A config file of 50 keys read and applied, beside the same 50 values
// given on the command line, and the same grammar with files declared but
// none found (the cost of looking).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

// Times cli::parse with its 50 values coming from the command line, from a file, or not at all.
// One loop, run(), serves the four benchmarks, and the grammar, words and file are ready before it
// starts, so only the parse is timed. The two runs without values differ only in whether files are
// declared.
constexpr std::size_t key_count = 50;

// texts holds a pointer to this object's own files, so a copy would still point into the original;
// each benchmark constructs its Grammar in place.
struct Grammar {
  std::array<std::string, key_count> names;
  cli::ConfigFiles files{.option = "config"};
  cli::HelpTexts texts{.config_files = &files};
  cli::Command root{"bench"};

  explicit Grammar(bool with_files) {
    root.add_arg(cli::Arg::option("config", "PATH"));
    for (std::size_t i = 0; i < key_count; ++i) {
      names[i] = "option-" + std::to_string(i);
      root.add_arg(cli::Arg::option(names[i], "N").with_kind(cli::ValueKind::U32));
    }
    // The config option is declared either way, so both grammars have the same 51 options.
    if (with_files) root.with_help_texts(texts);
  }
};

std::string config_path() {
  // Written once per process, on the first call; the stream closes as the lambda returns, so the
  // contents are flushed before a caller has the path.
  static const std::string path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vorn_config_file_bench.toml";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // For i = 7 this writes "option-7 = 7", the counterpart of the word --option-7=7.
    for (std::size_t i = 0; i < key_count; ++i) out << "option-" << i << " = " << i << "\n";
    return file.string();
  }();
  return path;
}

void run(benchmark::State& state, const cli::Command& root, const std::vector<std::string>& args) {
  for ([[maybe_unused]] auto _ : state) {
    cli::Result<cli::Matches, cli::Error> matches = cli::parse(root, args);
    if (!matches) state.SkipWithError(matches.error().message().c_str());
    benchmark::DoNotOptimize(matches);
  }
}

void BM_FiftyValues_CommandLine(benchmark::State& state) {
  const Grammar grammar(false);
  std::vector<std::string> args = {"bench"};
  for (std::size_t i = 0; i < key_count; ++i) args.push_back("--option-" + std::to_string(i) + "=" + std::to_string(i));
  run(state, grammar.root, args);
}
BENCHMARK(BM_FiftyValues_CommandLine);

void BM_FiftyValues_ConfigFile(benchmark::State& state) {
  const Grammar grammar(true);
  run(state, grammar.root, {"bench", "--config", config_path()});
}
BENCHMARK(BM_FiftyValues_ConfigFile);

void BM_NoValues_FilesDeclaredNoneFound(benchmark::State& state) {
  const Grammar grammar(true);
  run(state, grammar.root, {"bench"});
}
BENCHMARK(BM_NoValues_FilesDeclaredNoneFound);

void BM_NoValues_NoFilesDeclared(benchmark::State& state) {
  const Grammar grammar(false);
  run(state, grammar.root, {"bench"});
}
BENCHMARK(BM_NoValues_NoFilesDeclared);

}  // namespace
