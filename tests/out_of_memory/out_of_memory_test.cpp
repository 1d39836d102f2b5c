// Out of memory is a failure like any other: whichever allocation of a parse
// fails, try_parse_cli returns an OutOfMemory error value (or, when the
// failing allocation comes after the parse, its usual outcome) and nothing
// escapes. This program replaces the global operator new so that the n-th
// allocation, and every later one, fails while a parse runs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/describe/error/error.hpp"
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

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
