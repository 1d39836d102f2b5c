// The vorn program on a 32 KiB main stack (`ulimit -s 32`) with a large
// environment. The kernel counts the environment and the arguments against
// the stack limit, and address randomisation moves the start of the stack by
// up to 8 KiB from one run to the next: each command runs many times, and
// every run must end as a run with the ordinary stack does, byte for byte.
// The program's own need stays far enough below what is left that no start
// position can break it, so on a sound build every run passes.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../support/run_child.hpp"

namespace {

using Words = std::vector<std::string>;

constexpr rlim_t small_stack = rlim_t{32} * 1024;
constexpr std::size_t padding_bytes = 8000;
constexpr int run_count = 200;

using Outcome = test_support::ChildOutcome;
using test_support::not_run;

// vorn with only the padding for an environment, its output into pipes; with
// `stack_limit`, on a main stack of that many bytes.
Outcome run_vorn(const Words& words, std::optional<rlim_t> stack_limit) {
  static const std::string padding = "PAD=" + std::string(padding_bytes, 'x');
  std::vector<char*> argv{const_cast<char*>(VORN_PROGRAM)};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  char* envp[] = {const_cast<char*>(padding.c_str()), nullptr};

  // Texts of a few KiB: reading one pipe after the other cannot fill the other's buffer.
  return test_support::run_child(VORN_PROGRAM, argv.data(), envp, [stack_limit] {
    if (!stack_limit) return true;
    // The soft limit only: execve lays out the new program's stack under it.
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0) return false;
    limit.rlim_cur = *stack_limit;
    return ::setrlimit(RLIMIT_STACK, &limit) == 0;
  });
}

void expect_same_on_a_small_stack(const Words& words) {
#if VORN_PROGRAM_SANITIZED
  GTEST_SKIP() << "a sanitized vorn needs many times the stack of a plain build; 32 KiB cannot hold it";
#endif
  const Outcome usual = run_vorn(words, std::nullopt);
  ASSERT_NE(usual.status, not_run) << "vorn could not be started";
  ASSERT_LT(usual.status, 128) << "with the ordinary stack";
  for (int run = 1; run <= run_count; ++run) {
    const Outcome small = run_vorn(words, small_stack);
    if (small == usual) continue;
    ADD_FAILURE() << "run " << run << " of " << run_count << " on a 32 KiB stack: exit status " << small.status
                  << " (with the ordinary stack: " << usual.status << ")\nstdout:\n"
                  << small.out << "\nstderr:\n"
                  << small.err;
    return;
  }
}

// The deepest record: a `live` subcommand's, with a list.
TEST(SmallMainStack, DeepestParse) {
  expect_same_on_a_small_stack({"live", "amend-signoff", "doyle", "a", "b", "c", "d", "e", "f", "g", "h"});
}

TEST(SmallMainStack, HelpPage) { expect_same_on_a_small_stack({"help", "live", "start"}); }

TEST(SmallMainStack, TopLevelHelp) { expect_same_on_a_small_stack({"--help"}); }

TEST(SmallMainStack, ErrorWithASuggestion) { expect_same_on_a_small_stack({"sedn", "a"}); }

TEST(SmallMainStack, Record) { expect_same_on_a_small_stack({"send", "a"}); }

}  // namespace
