// Argument groups once a command line is read: a required group wants at
// least one member given, a group that is not `multiple` takes at most one;
// a default or a flag's false is not a member given.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "toy_grammar.hpp"

namespace {

using cli::Arg;
using cli::ArgGroup;
using cli::Command;
using cli::ValueKind;

constexpr std::string_view format_members[] = {"json", "csv", "archive"};
constexpr std::string_view speed_members[] = {"level", "fast"};
constexpr std::string_view noise_members[] = {"verbose", "quiet"};
constexpr std::string_view what_members[] = {"names", "all"};
constexpr std::string_view source_members[] = {"from"};

// pack create (--json | --csv | --archive FILE) [--level N=6 | --fast] [--verbose] [--quiet] ([NAMES]... | --all)
//   format: required, at most one; speed: at most one; noise: constrains nothing; what: required, any number
// pack extract --from FILE
//   source: required, its only member
Command pack() {
  Command root("pack");
  root.with_subcommand_required();
  Command& create = root.add_subcommand("create");
  create.add_arg(Arg::flag("json"))
      .add_arg(Arg::flag("csv"))
      .add_arg(Arg::option("archive", "FILE").with_kind(ValueKind::Path))
      .add_arg(Arg::option("level", "N").with_kind(ValueKind::U32).with_default("6"))
      .add_arg(Arg::flag("fast"))
      .add_arg(Arg::flag("verbose"))
      .add_arg(Arg::flag("quiet"))
      .add_arg(Arg::positional("names", "NAMES").with_trailing())
      .add_arg(Arg::flag("all"));
  create.add_group(ArgGroup::of("format", format_members).with_required().with_multiple(false))
      .add_group(ArgGroup::of("speed", speed_members).with_multiple(false))
      .add_group(ArgGroup::of("noise", noise_members))
      .add_group(ArgGroup::of("what", what_members).with_required());
  root.add_subcommand("extract")
      .add_arg(Arg::option("from", "FILE"))
      .add_group(ArgGroup::of("source", source_members).with_required());
  return root;
}

std::vector<std::string> pack_line(std::initializer_list<std::string> words) {
  std::vector<std::string> args{"pack"};
  args.insert(args.end(), words);
  return args;
}

TEST(ArgGroups, TheGrammarOfTheseTestsIsSane) { EXPECT_THAT(cli::definition_problems(pack()), testing::IsEmpty()); }

// toy::describe of the matches, or the error's kind and message.
std::string pack_outcome(const std::vector<std::string>& args) {
  const Command root = pack();
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (result) return toy::describe(root, std::move(*result));
  return test_support::error_outcome(result.error());
}

TEST(ArgGroups, CommandLinesThatPassOrFailTheirGroups) {
  const std::string format_missing =
      "MissingRequiredArgument: one of the following arguments is required but none was provided: --json, --csv, "
      "--archive <FILE>";
  test_support::expect_outcomes(
      {
          // One format and something to pack: any number of the `what` members.
          {pack_line({"create", "--json", "a"}),
           "pack{} > create{json=true csv=false archive=none level=6 fast=false verbose=false quiet=false "
           "names=[\"a\"] "
           "all=false}"},
          {pack_line({"create", "--all", "--csv"}),
           "pack{} > create{json=false csv=true archive=none level=6 fast=false verbose=false quiet=false names=none "
           "all=true}"},
          {pack_line({"create", "--archive", "x.tar", "--all", "a", "b"}),
           "pack{} > create{json=false csv=false archive=path\"x.tar\" level=6 fast=false verbose=false quiet=false "
           "names=[\"a\",\"b\"] all=true}"},
          // The default of --level is not a member given: --fast goes with it.
          {pack_line({"create", "--fast", "--json", "a"}),
           "pack{} > create{json=true csv=false archive=none level=6 fast=true verbose=false quiet=false names=[\"a\"] "
           "all=false}"},
          {pack_line({"create", "--level", "9", "--json", "a"}),
           "pack{} > create{json=true csv=false archive=none level=9 fast=false verbose=false quiet=false "
           "names=[\"a\"] "
           "all=false}"},
          // A group with the defaults constrains nothing.
          {pack_line({"create", "--verbose", "--quiet", "--csv", "a"}),
           "pack{} > create{json=false csv=true archive=none level=6 fast=false verbose=true quiet=true names=[\"a\"] "
           "all=false}"},
          {pack_line({"extract", "--from", "x.tar"}), "pack{} > extract{from=\"x.tar\"}"},

          // Two of an at-most-one group read as a declared conflict: the later one first.
          {pack_line({"create", "--json", "--csv", "a"}),
           "ArgumentConflict: the argument '--csv' cannot be used with '--json'"},
          {pack_line({"create", "--csv", "--json", "a"}),
           "ArgumentConflict: the argument '--json' cannot be used with '--csv'"},
          // Three given: the first two in the order typed, whatever the declared order.
          {pack_line({"create", "--archive=x", "--csv", "--json", "a"}),
           "ArgumentConflict: the argument '--csv' cannot be used with '--archive <FILE>'"},
          {pack_line({"create", "--json", "--fast", "--level", "1", "a"}),
           "ArgumentConflict: the argument '--level <N>' cannot be used with '--fast'"},
          // Nothing of a required group, however much else is given.
          {pack_line({"create", "a", "b"}), format_missing},
          {pack_line({"create", "--fast", "--verbose", "--all"}), format_missing},
          {pack_line({"create", "--json"}),
           "MissingRequiredArgument: one of the following arguments is required but none was provided: [NAMES]..., "
           "--all"},
          // A group of one member reads as that argument missing.
          {pack_line({"extract"}),
           "MissingRequiredArgument: the following required argument was not provided: --from "
           "<FILE>"},
          // Too many is found before too few.
          {pack_line({"create", "--json", "--csv"}),
           "ArgumentConflict: the argument '--csv' cannot be used with '--json'"},
      },
      pack_outcome);
}

// A group's error is placed at the command that declares the group.
TEST(ArgGroups, AnErrorShowsTheUsageOfItsCommand) {
  cli::Result<cli::Matches, cli::Error> result = cli::parse(pack(), pack_line({"extract"}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text(),
            "error: the following required argument was not provided: --from <FILE>\n"
            "\n"
            "Usage: pack extract [OPTIONS]\n"
            "\n"
            "For more information, try '--help'.\n");
}

}  // namespace
