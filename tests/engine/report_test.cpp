// What report() and emit() write on standard error, and under which name:
// the name an error carries, the root's for an error without one, or none.
// Standard error is caught in a pipe for the length of one call.

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/streams.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

namespace {

int make_pipe(int ends[2]) {
#ifdef _WIN32
  return _pipe(ends, 65536, _O_BINARY);
#else
  return ::pipe(ends);
#endif
}

struct Caught {
  int status = -1;
  std::string err;
};

// Runs `call` with standard error going into a pipe; small texts only.
Caught on_stderr(const std::function<int()>& call) {
  int pipe_ends[2];
  if (make_pipe(pipe_ends) != 0) return {};
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(pipe_ends[1], STDERR_FILENO);
  Caught caught;
  caught.status = call();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(pipe_ends[1]);
  char buffer[512];
  for (std::ptrdiff_t n = 0; (n = cli::read_bytes(pipe_ends[0], buffer)) > 0;) {
    caught.err.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  return caught;
}

const cli::Environment no_variables = [](std::string_view) -> std::optional<std::string_view> { return std::nullopt; };

cli::Error named(cli::Error error, std::string_view program) {
  error.with_program(program);
  return error;
}

TEST(Report, OutOfMemoryIsOneLineUnderTheRightName) {
  struct Case {
    std::string what;
    std::function<int()> call;
    std::string err;
  };
  const cli::Command root = toy::grammar();
  const std::vector<Case> cases = {
      {"unnamed, with the root", [&] { return cli::report(cli::errors::out_of_memory(), root, no_variables); },
       "toy: out of memory\n"},
      {"named, with the root",
       [&] { return cli::report(named(cli::errors::out_of_memory(), "toy-dev"), root, no_variables); },
       "toy-dev: out of memory\n"},
      {"named", [&] { return cli::report(named(cli::errors::out_of_memory(), "toy-dev"), no_variables); },
       "toy-dev: out of memory\n"},
      {"unnamed", [&] { return cli::report(cli::errors::out_of_memory(), no_variables); }, "out of memory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Caught caught = on_stderr(c.call);
    EXPECT_EQ(caught.status, cli::out_of_memory_status);
    EXPECT_EQ(caught.err, c.err);
  }
}

TEST(Report, AUsageErrorGoesToStandardErrorAsItsText) {
  const cli::Command root = toy::grammar();
  const cli::Result<cli::Matches, cli::Error> result =
      cli::parse(root, std::vector<std::string>{"/bin/toy", "poll", "--nope"});
  ASSERT_FALSE(result.has_value());
  const Caught caught = on_stderr([&] { return cli::report(result.error(), no_variables); });
  EXPECT_EQ(caught.status, cli::usage_error_status);
  EXPECT_EQ(caught.err, result.error().text());
}

// A write that fails names the program, or nothing when there is no name.
TEST(Report, AFailedWriteIsNamedByTheProgram) {
  constexpr int no_file = -1;  // never open, unlike a closed descriptor whose number the pipe may take
  struct Case {
    std::string program;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{{"toy", "toy: cannot write to output: Bad file descriptor\n"},
                                         {"", "cannot write to output: Bad file descriptor\n"}}) {
    SCOPED_TRACE(c.program);
    const Caught caught = on_stderr([&] { return cli::emit(no_file, "text", c.program); });
    EXPECT_EQ(caught.status, cli::write_failure_status);
    EXPECT_EQ(caught.err, c.line);
  }
}

}  // namespace
