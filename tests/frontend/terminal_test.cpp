// The vorn program on a real pseudo-terminal and in pipes: which styles and
// width each environment gives, and what happens when output cannot be
// written. Each expected text is laid out in-process with the options the
// environment must lead to, so the program is held to the library's layout.

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/read_all.hpp"

#include "cli/describe/help/render_options.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Words = std::vector<std::string>;

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // stdout (on a terminal: everything the terminal showed)
  std::string err;
};

using test_support::read_all;

int status_of(pid_t pid) {
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
}

// Replaces the child with vorn; never returns.
[[noreturn]] void exec_vorn(const Words& words, const Words& environment) {
  std::vector<char*> argv{const_cast<char*>(VORN_PROGRAM)};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  ::execve(VORN_PROGRAM, argv.data(), envp.data());
  ::_exit(127);
}

// vorn on a terminal of `columns` columns; the terminal's line ends are taken back to '\n'.
Outcome on_terminal(const Words& words, const Words& environment, unsigned short columns) {
  winsize size{};
  size.ws_row = 50;
  size.ws_col = columns;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) exec_vorn(words, environment);
  Outcome outcome;
  if (pid < 0) return outcome;
  for (char c : read_all(master)) {
    if (c != '\r') outcome.out += c;
  }
  ::close(master);
  outcome.status = status_of(pid);
  return outcome;
}

// How the child's standard output is set up before vorn starts.
enum class Stdout { Pipe, DevFull, Closed, PipeWithoutReader };

Outcome in_pipes(const Words& words, const Words& environment, Stdout out = Stdout::Pipe, bool ignore_sigpipe = false) {
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  if (out == Stdout::PipeWithoutReader) ::close(out_pipe[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (ignore_sigpipe) ::signal(SIGPIPE, SIG_IGN);  // kept across exec, as a parent shell may leave it
    switch (out) {
      case Stdout::Pipe:
      case Stdout::PipeWithoutReader: ::dup2(out_pipe[1], STDOUT_FILENO); break;
      case Stdout::DevFull: ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
      case Stdout::Closed: ::close(STDOUT_FILENO); break;
    }
    ::dup2(err_pipe[1], STDERR_FILENO);
    exec_vorn(words, environment);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  Outcome outcome;
  // Small texts: reading one pipe after the other cannot fill the other's buffer.
  if (out != Stdout::PipeWithoutReader) {
    outcome.out = read_all(out_pipe[0]);
    ::close(out_pipe[0]);
  }
  outcome.err = read_all(err_pipe[0]);
  ::close(err_pipe[0]);
  outcome.status = status_of(pid);
  return outcome;
}

// The text vorn must print for `words` when laid out with `options`.
std::string expected(const Words& words, const cli::RenderOptions& options) {
  Words args{"vorn"};
  args.insert(args.end(), words.begin(), words.end());
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(args);
  return result ? std::string() : result.error().render(options);
}

struct LayoutCase {
  std::string what;
  Words environment;
  std::optional<unsigned short> terminal_columns;  // none: into pipes
  cli::RenderOptions expected;
};

// For help (stdout) and for an error (stderr): the layout each environment leads to.
TEST(FrontEndLayout, FollowsTheTerminalAndTheEnvironment) {
  const std::vector<LayoutCase> cases = {
      {"terminal", {"TERM=xterm"}, 70, {.width = 70, .styled = true}},
      {"terminal, NO_COLOR", {"TERM=xterm", "NO_COLOR=1"}, 70, {.width = 70, .styled = false}},
      {"terminal, empty NO_COLOR", {"TERM=xterm", "NO_COLOR="}, 70, {.width = 70, .styled = true}},
      {"dumb terminal", {"TERM=dumb"}, 70, {.width = 70, .styled = false}},
      {"terminal, CLICOLOR=0", {"TERM=xterm", "CLICOLOR=0"}, 70, {.width = 70, .styled = false}},
      {"terminal, CLICOLOR=1", {"TERM=xterm", "CLICOLOR=1"}, 70, {.width = 70, .styled = true}},
      {"terminal, COLUMNS", {"TERM=xterm", "COLUMNS=50"}, 70, {.width = 50, .styled = true}},
      {"terminal, COLUMNS not a number", {"TERM=xterm", "COLUMNS=wide"}, 70, {.width = 70, .styled = true}},
      {"terminal, COLUMNS zero", {"TERM=xterm", "COLUMNS=0"}, 70, {.width = 70, .styled = true}},
      {"pipe", {}, std::nullopt, {.width = 0, .styled = false}},
      {"pipe, COLUMNS", {"COLUMNS=60"}, std::nullopt, {.width = 60, .styled = false}},
      {"pipe, CLICOLOR_FORCE", {"CLICOLOR_FORCE=1"}, std::nullopt, {.width = 0, .styled = true}},
      {"pipe, CLICOLOR_FORCE=0", {"CLICOLOR_FORCE=0"}, std::nullopt, {.width = 0, .styled = false}},
      {"pipe, CLICOLOR_FORCE and NO_COLOR", {"CLICOLOR_FORCE=1", "NO_COLOR=1"}, std::nullopt, {}},
  };
  const std::vector<std::pair<Words, bool>> lines = {{{"poll", "--help"}, false}, {{"setpu", "x"}, true}};
  for (const LayoutCase& c : cases) {
    for (const auto& [words, on_stderr] : lines) {
      SCOPED_TRACE(c.what + ": vorn " + words.front());
      const std::string text = expected(words, c.expected);
      const int status = on_stderr ? 2 : 0;
      if (c.terminal_columns) {
        const Outcome outcome = on_terminal(words, c.environment, *c.terminal_columns);
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(outcome.out, text);
      } else {
        const Outcome outcome = in_pipes(words, c.environment);
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(on_stderr ? outcome.err : outcome.out, text);
        EXPECT_EQ(on_stderr ? outcome.out : outcome.err, "");
      }
    }
  }
}

TEST(FrontEndWrites, AFullDeviceIsAnErrorOfItsOwn) {
  for (const Words& words : {Words{"poll", "x"}, Words{"--help"}}) {
    SCOPED_TRACE(words.front());
    const Outcome outcome = in_pipes(words, {}, Stdout::DevFull);
    EXPECT_EQ(outcome.status, cli::write_failure_status);
    EXPECT_EQ(outcome.err, "vorn: cannot write to standard output: No space left on device\n");
  }
}

TEST(FrontEndWrites, AClosedStandardOutputIsAnError) {
  const Outcome outcome = in_pipes({"poll", "x"}, {}, Stdout::Closed);
  EXPECT_EQ(outcome.status, cli::write_failure_status);
  EXPECT_EQ(outcome.err, "vorn: cannot write to standard output: Bad file descriptor\n");
}

// A reader that went away ends vorn as SIGPIPE ends other tools: no message.
TEST(FrontEndWrites, APipeWithoutReaderEndsQuietly) {
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored by the parent" : "SIGPIPE as usual");
    const Outcome outcome = in_pipes({"--help"}, {}, Stdout::PipeWithoutReader, ignored);
    EXPECT_EQ(outcome.status, 128 + SIGPIPE);
    EXPECT_EQ(outcome.err, "");
  }
}

}  // namespace
