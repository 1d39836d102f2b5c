#pragma once
// A grammar whose globals share names with nearer arguments: the root's
// negatable --all is negated by --no-all, which `run`'s own option, `show`'s
// own negation and `group`'s global negation also are; the root's option
// --plain is `show`'s own negation too. Where the reader takes such a name for
// the nearer argument, a call writes the global's word after the root's name.

#include "cli/declare/command.hpp"

namespace shadowed {

inline cli::Command grammar() {
  using cli::Arg;
  cli::Command root("tool");
  root.add_arg(Arg::flag("all").with_negation("no-all").with_global().with_help("Every item"));
  root.add_arg(Arg::option("plain", "MODE").with_global().with_help("How plain"));
  cli::Command& run = root.add_subcommand("run").with_about("Run");
  run.add_arg(Arg::option("skip", "N").with_long("no-all").with_kind(cli::ValueKind::U64));
  run.add_arg(Arg::positional("target", "TARGET").with_required());
  cli::Command& show = root.add_subcommand("show").with_about("Show").with_arg_required_else_help(true);
  show.add_arg(Arg::flag("keep").with_negation("no-all"));
  show.add_arg(Arg::flag("fancy").with_negation("plain"));
  cli::Command& group = root.add_subcommand("group").with_about("Group");
  group.add_arg(Arg::flag("whole").with_negation("no-all").with_global());
  group.add_subcommand("item").with_about("Item").add_arg(Arg::option("name", "NAME"));
  return root;
}

}  // namespace shadowed
