#pragma once
// A small note-taking tool that declares every kind of argument action:
// counted, collected and last-wins arguments, a negatable flag, environment
// fallbacks, needs / required-unless / conditional defaults, global
// arguments, a long about, an after-help text, help headings and a
// positional list. Shared by the engine tests and the JSON schema checks.

#include <string_view>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"

namespace notes {

inline constexpr cli::HelpTexts root_texts{{}, "Examples:\n  notes add buy milk --tag home\n  notes -vv list --all"};
inline constexpr cli::HelpTexts add_texts{
    "Add a note made of every TEXT word, joined by blanks.\n\nTags and the priority are kept with it; --remind asks "
    "for a reminder before the due date.",
    {}};
// [notes-defaults-if]
inline constexpr cli::ConditionalDefault sort_defaults[] = {{"format", "json", "id"}, {"all", std::nullopt, "age"}};
// [notes-defaults-if]

// notes [-v...] [--color | --no-color] <COMMAND>        (both global)
//   add <TEXT>... [--tag TAG (collected, split at ',')] [--priority N (u32, env NOTES_PRIORITY, default 1)]
//       [--remind WHEN (needs --due)] [--due DATE] [-H/--header LINE (collected, under "Network")]
//   list [--limit N (u32, env NOTES_LIMIT)] [--format F (last wins, default text)] [--all]
//        [--sort KEY (id when --format json, age with --all, else date)] [--pager (flag, env NOTES_PAGER)]
//   rm <ID> [--yes (required unless --dry-run)] [--dry-run]
//   tail [LINES]...                                       a trailing list, as before
inline cli::Command grammar() {
  using cli::Arg;
  using cli::ValueKind;
  cli::Command root("notes");
  root.with_about("Keep short notes").with_help_texts(root_texts).with_subcommand_required();
  // [notes-globals]
  root.add_arg(Arg::counter("verbose").with_short('v').with_global().with_help("Say more (repeat for more)"));
  root.add_arg(
      Arg::flag("color").with_negation("no-color").with_default("true").with_global().with_help("Colour the output"));

  cli::Command& add = root.add_subcommand("add");
  add.with_about("Add a note").with_help_texts(add_texts);
  add.add_arg(Arg::positional("text", "TEXT").with_required().with_list().with_help("The words of the note"));
  add.add_arg(Arg::option("tag", "TAG").with_collect(',').with_help("A tag; several, or a,b"));
  // [notes-globals]
  add.add_arg(Arg::option("priority", "N")
                  .with_kind(ValueKind::U32)
                  .with_env("NOTES_PRIORITY")
                  .with_default("1")
                  .with_help("How urgent"));
  add.add_arg(Arg::option("remind", "WHEN").with_needs("due").with_help("Remind before the due date"));
  add.add_arg(Arg::option("due", "DATE").with_help("When it is due"));
  add.add_arg(Arg::option("header", "LINE")
                  .with_short('H')
                  .with_collect()
                  .with_heading("Network:")
                  .with_help("A header to send along"));

  cli::Command& list = root.add_subcommand("list");
  list.with_about("List notes");
  list.add_arg(Arg::option("limit", "N").with_kind(ValueKind::U32).with_env("NOTES_LIMIT").with_help("At most N"));
  list.add_arg(
      Arg::option("format", "F").with_repeat(cli::Repeat::LastWins).with_default("text").with_help("text or json"));
  list.add_arg(Arg::flag("all").with_short('a').with_help("Done ones too"));
  // [notes-sort]
  list.add_arg(Arg::option("sort", "KEY").with_defaults_if(sort_defaults).with_default("date"));
  // [notes-sort]
  list.add_arg(Arg::flag("pager").with_env("NOTES_PAGER"));

  cli::Command& rm = root.add_subcommand("rm");
  rm.with_about("Remove a note");
  rm.add_arg(Arg::positional("id", "ID").with_kind(ValueKind::U64).with_required());
  // [notes-rm-yes]
  rm.add_arg(Arg::flag("yes").with_required_unless("dry_run").with_help("Really remove"));
  // [notes-rm-yes]
  rm.add_arg(Arg::flag("dry_run").with_long("dry-run").with_help("Say what would go"));

  root.add_subcommand("tail")
      .with_about("Show the last lines")
      .add_arg(Arg::positional("lines", "LINES").with_trailing());
  return root;
}

}  // namespace notes
