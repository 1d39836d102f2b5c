// The vorn program on a 32 KiB main stack (`ulimit -s 32`) with a large
// environment. The kernel counts the environment and the arguments against
// the stack limit, and address randomisation moves the start of the stack by
// up to 8 KiB from one run to the next: each command runs many times, and
// every run must end as a run with the ordinary stack does, byte for byte.
// The program's own need stays far enough below what is left that no start
// position can break it, so on a sound build every run passes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "../support/read_all.hpp"

namespace {

using Words = std::vector<std::string>;

constexpr rlim_t kSmallStack = rlim_t{32} * 1024;
constexpr std::size_t kPadding = 8000;
constexpr int kRuns = 200;

// The status of a run that could not be started (no pipe, no fork).
constexpr int kNotRun = -1;

struct Outcome {
  int status = kNotRun;  // exit status, or 128 + signal
  std::string out;
  std::string err;

  bool operator==(const Outcome&) const = default;
};

using test_support::read_all;

int status_of(pid_t pid) {
  int raw = 0;
  pid_t waited = 0;
  while ((waited = ::waitpid(pid, &raw, 0)) < 0 && errno == EINTR) {
  }
  if (waited != pid) return kNotRun;
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
}

// vorn with only the padding for an environment, its output into pipes; with
// `stack_limit`, on a main stack of that many bytes.
Outcome run_vorn(const Words& words, std::optional<rlim_t> stack_limit) {
  static const std::string padding = "PAD=" + std::string(kPadding, 'x');
  std::vector<char*> argv{const_cast<char*>(VORN_PROGRAM)};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  char* envp[] = {const_cast<char*>(padding.c_str()), nullptr};

  int out_pipe[2];
  int err_pipe[2];
  Outcome outcome;  // kNotRun matches no real status, so a run that could not start fails the comparison
  if (::pipe(out_pipe) != 0) return outcome;
  if (::pipe(err_pipe) != 0) {
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    return outcome;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) ::close(fd);
    return outcome;
  }
  if (pid == 0) {
    if (stack_limit) {
      // The soft limit only: execve lays out the new program's stack under it.
      rlimit limit{};
      if (::getrlimit(RLIMIT_STACK, &limit) != 0) ::_exit(126);
      limit.rlim_cur = *stack_limit;
      if (::setrlimit(RLIMIT_STACK, &limit) != 0) ::_exit(126);
    }
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::execve(VORN_PROGRAM, argv.data(), envp);
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // Texts of a few KiB: reading one pipe after the other cannot fill the other's buffer.
  outcome.out = read_all(out_pipe[0]);
  outcome.err = read_all(err_pipe[0]);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  outcome.status = status_of(pid);
  return outcome;
}

void expect_same_on_a_small_stack(const Words& words) {
#if VORN_PROGRAM_SANITIZED
  GTEST_SKIP() << "a sanitized vorn needs many times the stack of a plain build; 32 KiB cannot hold it";
#endif
  const Outcome usual = run_vorn(words, std::nullopt);
  ASSERT_NE(usual.status, kNotRun) << "vorn could not be started";
  ASSERT_LT(usual.status, 128) << "with the ordinary stack";
  for (int run = 1; run <= kRuns; ++run) {
    const Outcome small = run_vorn(words, kSmallStack);
    if (small == usual) continue;
    ADD_FAILURE() << "run " << run << " of " << kRuns << " on a 32 KiB stack: exit status " << small.status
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
