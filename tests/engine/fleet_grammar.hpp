#pragma once
// A harbour tool three levels deep: global arguments on the root and on a
// subcommand that has subcommands of its own, signed and floating
// positionals (one beside a short option named by a digit), and lists whose
// items have possible values. Shared by the engine tests and the schema/call
// agreement check.

#include <string_view>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"

namespace fleet {

inline constexpr cli::Choice topics[] = {{"net", "Connections"}, {"disk", ""}, {"ui", ""}};
inline constexpr cli::Choice kinds[] = {{"cargo", "Goods"}, {"crew", "People"}, {"fuel", ""}};
inline constexpr cli::Choice decks[] = {{"low", ""}, {"mid", ""}, {"high", ""}};

// ship [-v...] [-q (conflicts -v)] [--log TOPIC... (net, disk, ui; under "Logging:")] <COMMAND>   all global
//   fleet [--dir DIR (path)] [-n/--dry-run] <COMMAND>                                  both global
//     move <SHIP> <DX> [KEEL] [--speed N]   DX i64, KEEL f64 (-50 to -0.5), N u32 (1 to 30)
//     tag <SHIP> [--kind K]... <DECK>...    K and DECK from their lists; DECK a trailing positional
//     shift [-1/--once] <DELTA>...          DELTA an i32 list: -1 is the flag, -2 a delta
//   port <NAME> [--berth N (i32)]
inline cli::Command grammar() {
  using cli::Arg;
  using cli::ValueKind;
  cli::Command root("ship");
  root.with_about("Steer a fleet").with_subcommand_required();
  root.add_arg(Arg::counter("verbose").with_short('v').with_global().with_help("Say more"));
  root.add_arg(Arg::flag("quiet").with_short('q').with_conflicts("verbose").with_global().with_help("Say less"));
  root.add_arg(Arg::option("log", "TOPIC")
                   .with_choices(topics)
                   .with_collect()
                   .with_global()
                   .with_heading("Logging:")
                   .with_help("What to log"));

  cli::Command& fleet = root.add_subcommand("fleet");
  fleet.with_about("Work on the whole fleet").with_subcommand_required();
  fleet.add_arg(Arg::option("dir", "DIR").with_kind(ValueKind::Path).with_global().with_help("The log folder"));
  fleet.add_arg(Arg::flag("dry_run").with_long("dry-run").with_short('n').with_global().with_help("Change nothing"));

  cli::Command& move = fleet.add_subcommand("move");
  move.with_about("Move a ship");
  move.add_arg(Arg::positional("ship", "SHIP").with_required().with_help("Its name"));
  move.add_arg(Arg::positional("dx", "DX").with_kind(ValueKind::I64).with_required().with_help("Eastward, in cables"));
  move.add_arg(Arg::positional("keel", "KEEL")
                   .with_kind(ValueKind::F64)
                   .with_range(-50.0, -0.5)
                   .with_help("Keel depth, in metres"));
  move.add_arg(Arg::option("speed", "N").with_kind(ValueKind::U32).with_range(1, 30).with_help("In knots"));

  cli::Command& tag = fleet.add_subcommand("tag");
  tag.with_about("Tag a ship's load");
  tag.add_arg(Arg::positional("ship", "SHIP").with_required().with_help("Its name"));
  tag.add_arg(Arg::option("kind", "K").with_choices(kinds).with_collect().with_help("What the load is"));
  tag.add_arg(
      Arg::positional("deck", "DECK").with_choices(decks).with_required().with_trailing().with_help("Where it lies"));

  cli::Command& shift = fleet.add_subcommand("shift");
  shift.with_about("Shift every ship's place in line");
  shift.add_arg(Arg::flag("once").with_short('1').with_help("Only the first ship"));
  shift.add_arg(
      Arg::positional("delta", "DELTA").with_kind(ValueKind::I32).with_required().with_list().with_help("Places"));

  cli::Command& port = root.add_subcommand("port");
  port.with_about("Call at a port");
  port.add_arg(Arg::positional("name", "NAME").with_required().with_help("The port"));
  port.add_arg(Arg::option("berth", "N").with_kind(ValueKind::I32).with_help("Its berth"));
  return root;
}

}  // namespace fleet
