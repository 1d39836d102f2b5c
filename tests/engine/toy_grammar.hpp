#pragma once
// A small grammar of the engine tests' own, helpers to parse against it, and
// a one-line text of everything a parse matched.

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/values/matches.hpp"

namespace toy {

inline constexpr std::string_view poll_members[] = {"id",      "mode",  "once",    "live",
                                                    "timeout", "limit", "message", "file"};

// toy [-v] <COMMAND>
//   poll <ID> [MODE=listen] [-o|--once] [--live] [--timeout MS=500 (u64)] [--limit N (u32)]
//        [-m|--message TEXT] [--file FILE (path)]
//   echo [-n|--no-newline] [WORDS]...       trailing list
//   _sync [PEER]                           hidden
//   send <TARGET>                          alias `deliver`
//   list [-a|--all] [-f|--offline] [--here]    --offline conflicts with --all
//   live [--dry-run] <start <ID> | stop>   subcommand required, help when empty
inline cli::Command grammar() {
  using cli::Arg;
  using cli::ArgGroup;
  using cli::ValueKind;
  cli::Command root("toy");
  root.with_about("A toy tool for parser tests").with_version("2.4.0").with_arg_required_else_help();
  root.add_arg(Arg::flag("verbose").with_short('v').with_help("Say more"));

  cli::Command& poll = root.add_subcommand("poll");
  poll.with_about("Wait for messages");
  poll.add_arg(Arg::positional("id", "ID").with_required());
  poll.add_arg(Arg::positional("mode", "MODE").with_default("listen"));
  poll.add_arg(Arg::flag("once").with_short('o'));
  poll.add_arg(Arg::flag("live"));
  poll.add_arg(Arg::option("timeout", "MS").with_kind(ValueKind::U64).with_default("500"));
  poll.add_arg(Arg::option("limit", "N").with_kind(ValueKind::U32));
  poll.add_arg(Arg::option("message", "TEXT").with_short('m'));
  poll.add_arg(Arg::option("file", "FILE").with_kind(ValueKind::Path));
  poll.add_group(ArgGroup::of("Poll", poll_members));

  cli::Command& echo = root.add_subcommand("echo");
  echo.with_about("Print words");
  echo.add_arg(Arg::flag("no_newline").with_long("no-newline").with_short('n'));
  echo.add_arg(Arg::positional("words", "WORDS").with_trailing());

  root.add_subcommand("_sync").with_hidden().with_about("Internal").add_arg(Arg::positional("peer", "PEER"));

  root.add_subcommand("send").add_alias("deliver").with_about("Send").add_arg(
      Arg::positional("target", "TARGET").with_required());

  cli::Command& list = root.add_subcommand("list");
  list.with_about("List peers");
  list.add_arg(Arg::flag("all").with_short('a'));
  list.add_arg(Arg::flag("offline").with_short('f').with_conflicts("all"));
  list.add_arg(Arg::flag("here"));

  cli::Command& live = root.add_subcommand("live");
  live.with_about("Live sessions").with_subcommand_required().with_arg_required_else_help();
  live.add_arg(Arg::flag("dry_run").with_long("dry-run"));
  live.add_subcommand("start").with_about("Start one").add_arg(Arg::positional("id", "ID").with_required());
  live.add_subcommand("stop").with_about("Stop all");
  return root;
}

// A program name and the words after it.
inline std::vector<std::string> argv(std::initializer_list<std::string> words) {
  std::vector<std::string> args{"toy"};
  args.insert(args.end(), words);
  return args;
}

// The words of a vector, for a test's trace: each quoted and escaped.
inline std::string shown(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& word : args) {
    if (!out.empty()) out += ' ';
    out += cli::quoted(word);
  }
  return out;
}

// The command that `names` lead to from `root`, or nullptr.
inline const cli::Command* command_at(const cli::Command& root, const std::vector<std::string_view>& names) {
  const cli::Command* command = &root;
  for (std::string_view name : names) {
    if (command == nullptr) break;
    command = command->find_subcommand(name);
  }
  return command;
}

// The shortest text that reads back as `number`: "2.5", "-1e+300".
inline std::string shortest(double number) {
  std::array<char, 32> buffer{};
  const auto [end, status] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return status == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

inline void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

// Takes every id `command` declares, by its declared kind, and writes
// `id=value` in declaration order: "none" for nothing, texts in quotes, a
// trailing list in brackets. The chosen subcommand follows after " > ",
// under the name the matches recorded.
inline std::string describe(const cli::Command& command, std::string_view name, cli::Matches matches) {
  std::string out(name);
  out += '{';
  bool first = true;
  for (const cli::Arg& arg : command.args()) {
    if (!first) out += ' ';
    first = false;
    out += arg.id;
    out += '=';
    switch (arg.kind) {
      case cli::ValueKind::Text: {
        std::optional<std::vector<std::string>> texts = matches.take_all(arg.id);
        if (!texts) {
          out += "none";
          break;
        }
        if (arg.trailing) out += '[';
        for (std::size_t i = 0; i < texts->size(); ++i) {
          if (i != 0) out += ',';
          append_quoted(out, (*texts)[i]);
        }
        if (arg.trailing) out += ']';
        break;
      }
      case cli::ValueKind::Path: {
        std::optional<std::filesystem::path> path = matches.take_one<std::filesystem::path>(arg.id);
        if (path) {
          out += "path";
          append_quoted(out, cli::path_text(*path));
        } else {
          out += "none";
        }
        break;
      }
      case cli::ValueKind::U64: {
        std::optional<std::uint64_t> number = matches.take_one<std::uint64_t>(arg.id);
        out += number ? std::to_string(*number) : "none";
        break;
      }
      case cli::ValueKind::U32: {
        std::optional<std::uint32_t> number = matches.take_one<std::uint32_t>(arg.id);
        out += number ? std::to_string(*number) : "none";
        break;
      }
      case cli::ValueKind::Flag: {
        std::optional<bool> on = matches.take_one<bool>(arg.id);
        out += on ? (*on ? "true" : "false") : "none";
        break;
      }
      case cli::ValueKind::I32: {
        std::optional<std::int32_t> number = matches.take_one<std::int32_t>(arg.id);
        out += number ? std::to_string(*number) : "none";
        break;
      }
      case cli::ValueKind::I64: {
        std::optional<std::int64_t> number = matches.take_one<std::int64_t>(arg.id);
        out += number ? std::to_string(*number) : "none";
        break;
      }
      case cli::ValueKind::F64: {
        std::optional<double> number = matches.take_one<double>(arg.id);
        out += number ? shortest(*number) : "none";
        break;
      }
      case cli::ValueKind::Custom: out += "custom"; break;  // its type is known to the test that declares it
    }
  }
  out += '}';
  if (std::optional<cli::SubcommandMatch> sub = matches.take_subcommand()) {
    out += " > ";
    if (const cli::Command* child = command.find_subcommand(sub->name)) {
      out += describe(*child, sub->name, std::move(sub->matches));
    } else {
      out += "unknown subcommand ";
      out += sub->name;
    }
  }
  return out;
}

inline std::string describe(const cli::Command& root, cli::Matches matches) {
  return describe(root, root.name(), std::move(matches));
}

}  // namespace toy
