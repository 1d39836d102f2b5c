#pragma once
// For tests that run a program under limits of their own: a child process
// with a given argument vector and environment, its standard output and
// error read into strings, and how it ended. POSIX only.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string>

#include "read_all.hpp"

namespace test_support {

// The status of a run that could not be started (no pipe, no fork): it
// matches no real status, so a comparison with a real run fails.
inline constexpr int not_run = -1;

// How a child ended and all it wrote.
struct ChildOutcome {
  int status = not_run;  // exit status, or 128 + signal
  std::string out;
  std::string err;

  bool operator==(const ChildOutcome&) const = default;
};

// The exit status of `pid` once it ends, or 128 + the signal that ended it.
inline int status_of(pid_t pid) {
  int raw = 0;
  pid_t waited = 0;
  while ((waited = ::waitpid(pid, &raw, 0)) < 0 && errno == EINTR) {
  }
  if (waited != pid) return not_run;
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
}

// Runs `program` with `argv` and `envp` (both ending in a null pointer), its
// standard output and error into pipes. In the child, `prepare()` runs first
// (to set a resource limit, say); when it returns false the child ends with
// status 126, and when the program cannot be started, with 127. The pipes
// are read one after the other, which suits a program that writes at most a
// pipe's buffer (64 KiB on Linux) to the first.
template <class Prepare>
ChildOutcome run_child(const char* program, char* const* argv, char* const* envp, Prepare prepare) {
  ChildOutcome outcome;
  int out_pipe[2];
  int err_pipe[2];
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
    if (!prepare()) ::_exit(126);
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::execve(program, argv, envp);
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  outcome.out = read_all(out_pipe[0]);
  outcome.err = read_all(err_pipe[0]);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  outcome.status = status_of(pid);
  return outcome;
}

}  // namespace test_support
