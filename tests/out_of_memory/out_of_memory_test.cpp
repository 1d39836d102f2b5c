// Out of memory is a failure like any other: whichever allocation of a parse
// fails, try_parse_cli returns an OutOfMemory error value (or, when the
// failing allocation comes after the parse, its usual outcome) and nothing
// escapes; cli::run_tool exits with status 71. This program replaces the
// global operator new (the aligned forms too, which the memory resources
// draw from) so that the n-th allocation, and every later one, fails while a
// parse runs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/read/parse_arena.hpp"
#include "cli/serve/entry/run_tool.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

std::atomic<bool> armed{false};
std::atomic<long> allocations{0};  // counted while armed
std::atomic<long> fail_from{0};    // 0: none fails

void* allocate(std::size_t size) {
  if (armed.load(std::memory_order_relaxed)) {
    const long n = allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    const long first_failing = fail_from.load(std::memory_order_relaxed);
    if (first_failing != 0 && n >= first_failing) throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
  if (armed.load(std::memory_order_relaxed)) {
    const long n = allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    const long first_failing = fail_from.load(std::memory_order_relaxed);
    if (first_failing != 0 && n >= first_failing) throw std::bad_alloc();
  }
  const auto align = static_cast<std::size_t>(alignment);
#ifdef _WIN32  // no std::aligned_alloc there: its own pair, freed by free_aligned()
  if (void* p = _aligned_malloc(size == 0 ? 1 : size, align)) return p;
#else
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
#endif
  throw std::bad_alloc();
}

void free_aligned(void* p) noexcept {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void operator delete(void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }

namespace {

using Args = std::vector<std::string>;

std::string outcome_of(const cli::Result<vorn::Cli, cli::Error>& result) {
  if (result) return "record";
  return std::string(cli::to_string(result.error().kind())) + ": " + result.error().text();
}

// Parses with allocations failing from the `first_failing`-th on (0: none);
// returns the outcome and how many allocations were asked for.
std::string parse_failing_from(const Args& args, long first_failing, long& asked) {
  allocations = 0;
  fail_from = first_failing;
  armed = true;
  std::string outcome;
  {
    const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
    armed = false;
    outcome = outcome_of(result);
  }
  asked = allocations.load();
  return outcome;
}

Args alarm_with_words(std::size_t count) {
  Args args{"vorn", "new-alarm", "a", "b"};
  for (std::size_t n = 0; n < count; ++n) args.push_back("word-number-" + std::to_string(n));
  return args;
}

TEST(OutOfMemory, EveryFailingAllocationEndsInAnErrorValue) {
  const std::vector<Args> vectors = {
      {"vorn", "poll", "myid", "--session-id", std::string(100, 's')},
      {"vorn", "foobar"},
      {"vorn", "--"},
      {"vorn", "help", "live"},
      {"vorn", "live", "fork", "--pulse-psychee"},
      alarm_with_words(300),
  };
  for (const Args& args : vectors) {
    SCOPED_TRACE(args[1]);
    long total = 0;
    const std::string normal = parse_failing_from(args, 0, total);
    ASSERT_GT(total, 0);
    for (long n = 1; n <= total; ++n) {
      long asked = 0;
      const std::string outcome = parse_failing_from(args, n, asked);
      // The record itself may be made before a later allocation fails, but
      // then it is not handed out: only the error or the whole outcome.
      if (outcome != normal) {
        EXPECT_EQ(outcome, "OutOfMemory: out of memory") << "allocation " << n << " failing";
      }
    }
    long asked = 0;
    EXPECT_EQ(parse_failing_from(args, total + 1, asked), normal);
  }
}

// A tool on cli::run_tool, its grammar declared into a stack arena as the
// examples declare theirs, run with allocations failing from the n-th on: a
// command line long enough to spill past both arenas exits 71 wherever it
// fails, and 0 when nothing fails.
int run_failing_from(long first_failing, long& asked) {
  std::vector<std::string> words{"toy", "--name", std::string(40, 'n')};
  for (int n = 0; n < 400; ++n) words.push_back("word-number-" + std::to_string(n));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  allocations = 0;
  fail_from = first_failing;
  armed = true;
  int status = 0;
  try {
    cli::ParseArena<> arena;
    cli::Command root("toy", arena);
    root.add_arg(cli::Arg::option("name", "NAME")).add_arg(cli::Arg::positional("words", "WORD").with_trailing());
    const auto handler = [](cli::Matches& matches, cli::ToolOutput& /*output*/) {
      return matches.take_all("words").value_or(std::vector<std::string>{}).size() == 400 ? 0 : 1;
    };
    status = cli::run_tool(root, handler, static_cast<int>(argv.size()), argv.data());
  } catch (const std::bad_alloc&) {
    status = -1;  // declaring the grammar ran out: it fits the arena, so this is a fault
  }
  armed = false;
  asked = allocations.load();
  return status;
}

TEST(OutOfMemory, RunToolExitsWith71WhereverAParseRunsOut) {
  long total = 0;
  ASSERT_EQ(run_failing_from(0, total), 0);
  ASSERT_GT(total, 0);  // the command line does not fit the arenas
  for (long n = 1; n <= total; ++n) {
    long asked = 0;
    const int status = run_failing_from(n, asked);
    EXPECT_EQ(status, cli::out_of_memory_status) << "allocation " << n << " failing";
  }
}

TEST(OutOfMemory, TheArgcArgvEntryAlsoReturnsTheError) {
  const char* argv[] = {"vorn", "poll", "myid"};
  allocations = 0;
  fail_from = 1;
  armed = true;
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(3, argv);
  armed = false;
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind(), cli::ErrorKind::OutOfMemory);
  // exit_code() is the deprecated name, kept as it was; exit_status() is what the program exits with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  EXPECT_EQ(result.error().exit_code(), 2);
#pragma GCC diagnostic pop
  EXPECT_EQ(result.error().exit_status(), cli::out_of_memory_status);
  EXPECT_TRUE(result.error().use_stderr());
}

}  // namespace
