#pragma once
// The golden command lines: each help, usage, version and error text that
// tests/golden/ holds, by the name of its file. The text tests
// (golden_test.cpp) and the JSON tests (tests/json/) both walk this list.

#include <cstddef>
#include <string>
#include <vector>

#include "vorn/grammar/root_command.hpp"

namespace vorn {

struct GoldenCase {
  std::string name;               // the file is tests/golden/<name>.txt
  std::vector<std::string> args;  // the words after the program name
  std::size_t width = 0;          // as a terminal of this many columns would ask; 0 for a pipe
};

inline const std::vector<GoldenCase>& golden_cases() {
  static const std::vector<GoldenCase> cases = {
      // Help and version.
      {"vorn_help", {"--help"}},
      {"vorn_help_subcommand", {"help"}},
      {"help_help", {"help", "--help"}},
      {"vorn_alone", {}},
      {"version_short", {"-V"}},
      {"live_help", {"live", "--help"}},
      {"live_alone", {"live"}},
      {"poll_help", {"poll", "--help"}},
      {"new_alarm_help", {"new-alarm", "--help"}},
      {"live_signoff_help", {"live", "signoff", "--help"}},
      {"live_fork_help", {"live", "fork", "--help"}},
      {"version_remind_help", {"version-remind", "--help"}},
      {"poll_help_width80", {"poll", "--help"}, 80},
      // Errors.
      {"unknown_subcommand", {"foobar"}},
      {"unknown_subcommand_close_match", {"setpu"}},
      {"unknown_option_close_match", {"poll", "myid", "--timout", "5"}},
      {"missing_required_positional", {"setup"}},
      {"invalid_number", {"poll", "myid", "--timeout", "abc"}},
      {"number_out_of_range", {"poll", "myid", "--timeout", "18446744073709551616"}},
      {"conflicting_flags", {"list", "--all", "--offline"}},
      {"repeated_flag", {"poll", "myid", "--once", "--once"}},
      {"flag_with_value", {"poll", "myid", "--once=yes"}},
      {"option_without_value", {"poll", "myid", "--timeout"}},
      {"invalid_utf8", {"send", "\xff"}},
      {"extra_positional", {"whoami", "extra"}},
      {"value_looks_like_option", {"live", "signoff", "doyle", "--message", "-5"}},
      {"missing_subcommand", {"--"}},
      {"missing_live_subcommand", {"live", "--"}},
      {"help_chain_unknown", {"help", "live", "nosuch"}},
      // Near misses of hidden names: no tip, or a tip naming a visible subcommand.
      {"hidden_wrapper_not_suggested", {"_psyche"}},
      {"hidden_stash_not_suggested", {"stas"}},
      {"hidden_alias_not_suggested", {"delive"}},
  };
  return cases;
}

// The whole argument vector of a case, program name first.
inline std::vector<std::string> argv_of(const std::vector<std::string>& args) {
  std::vector<std::string> argv{std::string(tool_name)};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace vorn
