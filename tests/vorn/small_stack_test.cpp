// A parse runs on a thread with a small stack, and the program on a small
// main stack: what try_parse_cli and the layout of its text keep on the stack
// must leave room for the caller's own frames.
//
// The stack need is measured by painting: the thread runs on a stack of our
// own, filled with a pattern beforehand; after it ends, the bytes still
// holding the pattern were never touched. For a given build the figure is
// the same on every run. Sanitizers enlarge frames many times over, so under
// them the figures mean nothing and the tests skip; every other build (Debug
// and Release, g++ and clang) is held to the same bound, which Debug, the
// larger, meets with room to spare.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORN_SANITIZED 1
#endif
#endif

namespace {

using Args = std::vector<std::string>;

constexpr std::size_t small_stack = std::size_t{64} * 1024;
// A 32 KiB main stack loses up to 8 KiB to address randomisation; what is
// left must hold the environment, the arguments and the program.
constexpr std::size_t need_bound = std::size_t{24} * 1024;
constexpr unsigned char paint_byte = 0xA5;

struct Job {
  const Args* args = nullptr;  // nothing: a thread that only starts and ends
  bool parsed = false;
  std::string outcome;
};

std::string joined(const Args& args) {
  std::string line;
  for (const std::string& word : args) line += (line.empty() ? "" : " ") + word;
  return line;
}

// What the front end does short of writing: parse, then lay out the record
// or the error, as for a terminal (styled, wrapped) and as for a pipe.
std::string outcome_of(const Args& args) {
  std::string outcome;
  for (const cli::RenderOptions options : {cli::RenderOptions{80, true}, cli::RenderOptions{}}) {
    const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args, options);
    if (result) {
      outcome += vorn::debug_text(*result->command, /*pretty=*/true);
    } else {
      outcome += std::string(cli::to_string(result.error().kind())) + ": " + result.error().render(options);
    }
  }
  return outcome;
}

void* run_job(void* raw) {
  auto* job = static_cast<Job*>(raw);
  if (job->args != nullptr) {
    job->outcome = outcome_of(*job->args);
    job->parsed = true;
  }
  return nullptr;
}

// Runs the job on a painted stack of `size` bytes; returns how many bytes of
// it were touched (the thread's own start-up included).
std::size_t run_on_stack(Job& job, std::size_t size) {
  void* stack = std::aligned_alloc(4096, size);
  EXPECT_NE(stack, nullptr);
  std::memset(stack, paint_byte, size);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  EXPECT_EQ(pthread_attr_setstack(&attr, stack, size), 0);
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, run_job, &job), 0);
  EXPECT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);
  // The stack grows down: untouched bytes are at its low end.
  const auto* bytes = static_cast<const unsigned char*>(stack);
  std::size_t untouched = 0;
  while (untouched < size && bytes[untouched] == paint_byte) ++untouched;
  std::free(stack);
  return size - untouched;
}

// Vectors that take the deepest paths: help pages, the similar-name search,
// a conversion error rendered against a second grammar, a list filling the
// deepest record (a `live` subcommand's).
std::vector<Args> deep_vectors() {
  return {
      {"vorn", "poll", "myid"},
      {"vorn", "send", "a"},
      {"vorn", "foobar"},
      {"vorn", "sedn", "a"},
      {"vorn", "live", "fork", "--pulse-psychee"},
      {"vorn", "--"},
      {"vorn", "--help"},
      {"vorn", "help", "live", "start"},
      {"vorn"},
      {"vorn", "live", "amend-signoff", "doyle", "a", "b", "c"},
      {"vorn", "live", "amend-signoff", "doyle", "a", "b", "c", "d", "e", "f", "g", "h"},
  };
}

TEST(SmallStack, ParsesOnA64KiBStackAsOnTheMainThread) {
#ifdef VORN_SANITIZED
  GTEST_SKIP() << "sanitizers enlarge stack frames";
#endif
  for (const Args& args : deep_vectors()) {
    SCOPED_TRACE(joined(args));
    Job job{&args, false, {}};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, small_stack), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, run_job, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attr);
    ASSERT_TRUE(job.parsed);
    EXPECT_EQ(job.outcome, outcome_of(args));
  }
}

// The need of a parse and its text, start-up of the thread left out.
TEST(SmallStack, StackNeedOfAParseAndItsTextIsAtMost24KiB) {
#ifdef VORN_SANITIZED
  GTEST_SKIP() << "sanitizers enlarge stack frames";
#endif
  constexpr std::size_t painted_bytes = std::size_t{256} * 1024;
  Job idle;
  const std::size_t start_up = run_on_stack(idle, painted_bytes);
  for (const Args& args : deep_vectors()) {
    Job job{&args, false, {}};
    const std::size_t need = run_on_stack(job, painted_bytes) - start_up;
    ASSERT_TRUE(job.parsed);
    std::printf("stack need of '%s': %zu bytes\n", joined(args).c_str(), need);
    EXPECT_LE(need, need_bound) << joined(args);
  }
}

}  // namespace
