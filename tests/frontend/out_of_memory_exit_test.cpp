// vorn when its address space is limited (`prlimit --as`) and a command line
// of 100,000 words needs more: every run ends with status 71 and one line
// ("vorn: out of memory", or under VORN_OUTPUT=json one JSON object), never
// with a signal. Without stack mapped at start, the unwinder carrying
// std::bad_alloc out of the parse could find no room to grow the stack once
// the heap had taken the address space, and died of SIGSEGV in about one run
// in three at 8,000 KiB; where the heap leaves less or more room (5,000 to
// 16,000 KiB), the limits below cover both sides of it. Below about 4,500 KiB
// (the Debug program, these words) the C library's own start-up finds no
// memory before main() runs (_dl_init_paths ends the process), which no code
// of the program can answer, so the lowest limit stays above that.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../support/run_child.hpp"

namespace {

constexpr int runs_per_limit = 20;
constexpr std::size_t word_count = 100000;
using Outcome = test_support::ChildOutcome;

// `vorn new-alarm a b w0 w1 ...` on an address space of `kib` KiB, with `variable` the only environment.
Outcome run_limited(rlim_t kib, const char* variable) {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list{VORN_PROGRAM, "new-alarm", "a", "b"};
    for (std::size_t i = 0; i < word_count; ++i) list.push_back("w" + std::to_string(i));
    return list;
  }();
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  char* envp[] = {const_cast<char*>(variable), nullptr};

  // Nothing on stdout and one line on stderr: one pipe after the other cannot fill.
  return test_support::run_child(VORN_PROGRAM, argv.data(), envp, [kib] {
    const rlimit limit{.rlim_cur = kib * 1024, .rlim_max = kib * 1024};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
  });
}

void expect_out_of_memory_every_time(std::initializer_list<rlim_t> limits, const char* variable,
                                     const std::string& line) {
#if VORN_PROGRAM_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit on the address space";
#endif
#if !VORN_PROGRAM_STATIC
  GTEST_SKIP() << "the limits are chosen for the static program; shared libraries take address space of their own";
#endif
  for (const rlim_t kib : limits) {
    for (int run = 1; run <= runs_per_limit; ++run) {
      const Outcome outcome = run_limited(kib, variable);
      if (outcome.status == 71 && outcome.out.empty() && outcome.err == line) continue;
      ADD_FAILURE() << "at " << kib << " KiB, run " << run << ": exit status " << outcome.status << "\nstdout:\n"
                    << outcome.out << "\nstderr:\n"
                    << outcome.err;
      return;
    }
  }
}

TEST(OutOfMemoryExit, AlwaysStatus71AndOneLine) {
  expect_out_of_memory_every_time({5000, 6000, 8000, 10000, 12000, 16000}, "PAD=x", "vorn: out of memory\n");
}

TEST(OutOfMemoryExit, AlwaysOneJsonObjectUnderJsonOutput) {
  expect_out_of_memory_every_time({8000, 12000}, "VORN_OUTPUT=json",
                                  "{\"kind\":\"out_of_memory\",\"message\":\"out of "
                                  "memory\",\"argument\":null,\"parameter\":null,\"word\":null,\"index\":null,"
                                  "\"suggestion\":null,\"tip\":null,\"usage\":null,\"exit_status\":71}\n");
}

}  // namespace
