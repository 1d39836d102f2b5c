/*
 * Builds a fixed command tree in memory and supplies one command line that runs through it. Two
 * name tables drive two loops, and each name's position picks one of four argument shapes. The
 * shapes exist twice, as add_arg() chains and as constant arrays, and one function pointer selects
 * the form for the whole tree. The two forms must stay equal, or copied and borrowed timings would
 * measure different grammars.
 */
#include "synthetic_tree.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace bench {

namespace {

using cli::Arg;
using cli::Command;
using cli::ValueKind;

// Position matters: index modulo 4 sets the leaf's shape, so inserting a name shifts the shapes of
// those after it.
constexpr std::array<std::string_view, 28> top_names = {
    "init",  "status", "fetch", "push",  "pull",   "log",    "show",     "diff", "tag",    "branch",
    "merge", "rebase", "reset", "clean", "stash",  "config", "remote",   "pack", "bisect", "blame",
    "grep",  "notes",  "prune", "gc",    "verify", "bundle", "describe", "serve"};
constexpr std::array<std::string_view, 15> group_names = {"start",  "stop",    "list",    "attach", "detach",
                                                          "pause",  "resume",  "inspect", "rename", "export",
                                                          "import", "archive", "wait",    "signal", "update"};
// Refers by id to the positional declared beside --all in the same shape.
constexpr std::array<std::string_view, 1> all_conflicts = {"id"};

// Four shapes of leaf command, used in turn.
void declare_leaf(Command& cmd, std::size_t shape) {
  // Accepts an index of any size: 27 ("serve") gives 3 and lands in default.
  switch (shape % 4) {
    case 0:  // id [mode] --verbose --timeout N
      cmd.reserve(4, 0)
          .add_arg(Arg::positional("id", "ID").with_required().with_help("Identifier of the target"))
          .add_arg(Arg::positional("mode", "MODE").with_default("listen"))
          .add_arg(Arg::flag("verbose").with_short('v'))
          .add_arg(Arg::option("timeout", "MS").with_kind(ValueKind::U64).with_default("500"));
      break;
    case 1:  // target [from]
      cmd.reserve(2, 0)
          .add_arg(Arg::positional("target", "TARGET").with_required())
          .add_arg(Arg::positional("from", "FROM"));
      break;
    case 2:  // [id] --all
      cmd.reserve(2, 0)
          .add_arg(Arg::positional("id", "ID"))
          .add_arg(Arg::flag("all").with_short('a').with_conflicts(all_conflicts));
      break;
    default:  // self [message]...
      cmd.reserve(2, 0)
          .add_arg(Arg::positional("self", "SELF").with_required())
          .add_arg(Arg::positional("message", "MESSAGE").with_trailing());
      break;
  }
}

// The same four shapes as constant arrays, which a command borrows in place:
// how a grammar that is fixed at compile time declares its arguments.
constexpr std::array shape_id_mode = {
    Arg::positional("id", "ID").with_required().with_help("Identifier of the target"),
    Arg::positional("mode", "MODE").with_default("listen"),
    Arg::flag("verbose").with_short('v'),
    Arg::option("timeout", "MS").with_kind(ValueKind::U64).with_default("500"),
};
constexpr std::array shape_target_from = {
    Arg::positional("target", "TARGET").with_required(),
    Arg::positional("from", "FROM"),
};
constexpr std::array shape_id_all = {
    Arg::positional("id", "ID"),
    Arg::flag("all").with_short('a').with_conflicts(all_conflicts),
};
constexpr std::array shape_self_message = {
    Arg::positional("self", "SELF").with_required(),
    Arg::positional("message", "MESSAGE").with_trailing(),
};

// Case order mirrors declare_leaf. The arrays have static storage, so they outlive the commands
// that borrow them.
void borrow_leaf(Command& cmd, std::size_t shape) {
  switch (shape % 4) {
    case 0: cmd.borrow_args(shape_id_mode); break;
    case 1: cmd.borrow_args(shape_target_from); break;
    case 2: cmd.borrow_args(shape_id_all); break;
    default: cmd.borrow_args(shape_self_message); break;
  }
}

}  // namespace

Command build_synthetic_tree(Command::allocator_type alloc, Declarations declarations) {
  // Both functions share one signature, so the loops below are the same for either form.
  const auto leaf = declarations == Declarations::Borrowed ? &borrow_leaf : &declare_leaf;
  Command root("tool", alloc);
  root.with_about("A tool with many subcommands").with_version("1.0.0").with_arg_required_else_help();
  // Room for two arguments and 29 subcommands: the 28 top-level names plus "task".
  root.reserve(2, top_names.size() + 1)
      .add_arg(Arg::flag("quiet").with_short('q'))
      .add_arg(Arg::option("config", "PATH").with_kind(ValueKind::Path));
  for (std::size_t i = 0; i < top_names.size(); ++i) {
    leaf(root.add_subcommand(top_names[i]).with_about("A top-level subcommand"), i);
  }
  Command& group = root.add_subcommand("task").with_about("A group of subcommands");
  group.with_subcommand_required().with_arg_required_else_help().reserve(0, group_names.size());
  // The index restarts at 0, so "start" has the id/mode shape and "update" (14) the id/--all one.
  for (std::size_t i = 0; i < group_names.size(); ++i) {
    leaf(group.add_subcommand(group_names[i]).with_about("A subcommand of the group"), i);
  }
  return root;
}

// Built on the first call and kept until exit, so the returned span stays valid. "start" has shape
// 0: job-7 fills id, mode is left to its default, and 5 is the U64 timeout.
std::span<const std::string> synthetic_short_vector() {
  static const std::vector<std::string> args = {"tool", "task", "start", "job-7", "--timeout", "5", "--verbose"};
  return args;
}

}  // namespace bench
