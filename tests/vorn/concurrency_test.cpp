// Parses from many threads at once must each give what a lone parse gives:
// try_parse_cli builds its grammar and matches per call and shares nothing.
// Run under ThreadSanitizer (the tsan preset) this also checks for races.

#include <gtest/gtest.h>

#include <cstddef>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Args = std::vector<std::string>;

struct Job {
  Args args;
  bool parses;  // a record (true) or an error (false) when parsed alone
};

// Good and bad vectors over every kind of path through the parser: each
// subcommand level, aliases, defaults, flags, options in both spellings,
// short options, trailing lists, `--`, numbers, UTF-8, conflicts, repeats,
// help and version displays and the empty command line.
const std::vector<Job>& jobs() {
  static const std::vector<Job> all = {
      {{"vorn", "setup", "id"}, true},
      {{"vorn", "setup", "id", "wait"}, true},
      {{"vorn", "poll", "id", "--setup", "--live", "--timeout", "9", "--session-id=s", "--once"}, true},
      {{"vorn", "poll", "id", "listen", "--pulse-interval", "+060", "--parent", "p"}, true},
      {{"vorn", "send", "target", "from", "--deferred"}, true},
      {{"vorn", "deliver", "target", "--reply-to", "r"}, true},
      {{"vorn", "ask", "target", "from"}, true},
      {{"vorn", "list", "--verbose", "--here"}, true},
      {{"vorn", "whoami"}, true},
      {{"vorn", "stop", "--all"}, true},
      {{"vorn", "cleanup-session", "s"}, true},
      {{"vorn", "reboot"}, true},
      {{"vorn", "stash", "id", "psyche"}, true},
      {{"vorn", "reply", "sender", "me"}, true},
      {{"vorn", "new-alarm", "a", "b", "--message-file", "/tmp/f", "c", "--", "-d"}, true},
      {{"vorn", "new-alarm", "a", "b", "--", "--message-file", "x"}, true},
      {{"vorn", "version-remind", "1.10.9"}, true},
      {{"vorn", "_psyche-wrapper", "s", "600", "4294967295", "name", "1"}, true},
      {{"vorn", "_spine-wrapper", "s", "t"}, true},
      {{"vorn", "_echo-commune", "--force", "u", "s", "p"}, true},
      {{"vorn", "doctor", "--fix"}, true},
      {{"vorn", "hook-prompt"}, true},
      {{"vorn", "live", "start", "doyle", "--period", "18446744073709551615", "--pulse-psyche"}, true},
      {{"vorn", "live", "stop", "doyle"}, true},
      {{"vorn", "live", "list", "--offline"}, true},
      {{"vorn", "live", "pulse-wait", "0"}, true},
      {{"vorn", "live", "suppress-drift", "self", "proj"}, true},
      {{"vorn", "live", "signoff", "x", "psyche", "-mdone"}, true},
      {{"vorn", "live", "amend-signoff", "x", "a", "--help", "-m", "\xC3\xA9"}, true},
      {{"vorn", "live", "fork", "src", "new", "--period=5"}, true},
      {{"vorn", "live", "pick-spec", "--resolve", "name"}, true},
      {{"vorn"}, false},
      {{"vorn", "--help"}, false},
      {{"vorn", "-V"}, false},
      {{"vorn", "help", "live", "start"}, false},
      {{"vorn", "live"}, false},
      {{"vorn", "live", "-h"}, false},
      {{"vorn", "foobar"}, false},
      {{"vorn", "setpu", "x"}, false},
      {{"vorn", "--bogus"}, false},
      {{"vorn", "setup"}, false},
      {{"vorn", "setup", "\xFF"}, false},
      {{"vorn", "poll", "id", "--timeout", "-5"}, false},
      {{"vorn", "poll", "id", "--timeout=18446744073709551616"}, false},
      {{"vorn", "_psyche-wrapper", "s", "1", "4294967296", "n"}, false},
      {{"vorn", "list", "--all", "--offline"}, false},
      {{"vorn", "doctor", "--fix", "--fix"}, false},
      {{"vorn", "doctor", "--fix=yes"}, false},
      {{"vorn", "live", "start"}, false},
      {{"vorn", "live", "start", "x", "--period"}, false},
      {{"vorn", "live", "bogus"}, false},
      {{"vorn", "new-alarm", "a", "b", "--message-file="}, false},
  };
  return all;
}

// What one parse gave, in a form that can be compared and shown.
struct Outcome {
  std::optional<vorn::Cli> record{};
  cli::ErrorKind kind{};
  std::string text{};

  bool operator==(const Outcome&) const = default;
};

// The text and layout options a job is parsed with: the plain default, and
// a wrapped, styled one whose texts differ.
const cli::RenderOptions& options_for(std::size_t job) {
  static const cli::RenderOptions plain{};
  static const cli::RenderOptions styled{.width = 60, .styled = true};
  return job % 2 == 0 ? plain : styled;
}

Outcome parse(std::size_t job) {
  cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(jobs()[job].args, options_for(job));
  if (result) return {.record = std::move(*result)};
  return {.kind = result.error().kind(), .text = result.error().text()};
}

std::string describe(const Outcome& outcome) {
  if (!outcome.record) return std::string(cli::to_string(outcome.kind)) + ": " + outcome.text;
  if (!outcome.record->command) return "a Cli without a command";
  return vorn::debug_text(*outcome.record->command);
}

TEST(ParseConcurrency, ThreadsParsingAtOnceAgreeWithALoneParse) {
  constexpr std::size_t threads = 8;
  constexpr std::size_t rounds = 200;

  std::vector<Outcome> expected;
  for (std::size_t job = 0; job < jobs().size(); ++job) {
    expected.push_back(parse(job));
    ASSERT_EQ(expected.back().record.has_value(), jobs()[job].parses)
        << "job " << job << " parsed alone: " << describe(expected.back());
  }

  // Each thread notes its first few disagreements; the checks run afterwards
  // on this thread.
  std::vector<std::vector<std::string>> disagreements(threads);
  std::latch start(threads);
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      start.arrive_and_wait();
      for (std::size_t round = 0; round < rounds; ++round) {
        // Threads walk the jobs from different starting points, so that the
        // same and different vectors run side by side.
        for (std::size_t n = 0; n < jobs().size(); ++n) {
          const std::size_t job = (n + t * 7 + round) % jobs().size();
          Outcome got = parse(job);
          if (got != expected[job] && disagreements[t].size() < 5) {
            disagreements[t].push_back("round " + std::to_string(round) + ", job " + std::to_string(job) + ": got " +
                                       describe(got) + "\nexpected " + describe(expected[job]));
          }
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (std::size_t t = 0; t < threads; ++t) {
    EXPECT_TRUE(disagreements[t].empty()) << "thread " << t << ":\n" << disagreements[t].front();
  }
}

}  // namespace
