// crate: a toy package manager. The third example: after count, it adds
// subcommands, nested two deep, and reads which one was chosen
// (Matches::take_subcommand), beside options with values (a default, a
// number, a path). It parses its command line and prints what it would do,
// one line of the values it read.
//
//   crate [-q|--quiet] <COMMAND>
//     add <NAME> [--version <REQ>] [--dev]
//     install [-j|--jobs <N>] [--path <DIR>] [--offline]
//     run <SCRIPT> [ARGS]...
//     registry <COMMAND>
//       login <TOKEN> [--name <NAME>]
//       list
//
// Completion: CRATE_COMPLETE=bash crate prints the script that registers it
// (eval "$(CRATE_COMPLETE=bash crate)"); the script then calls
// CRATE_COMPLETE=bash crate -- INDEX WORDS... at each TAB. cli::run_tool
// serves it, and CRATE_DESCRIBE, CRATE_OUTPUT and CRATE_CALL for programs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace {

cli::Command declare_crate(cli::Command::allocator_type memory = {}) {
  using cli::Arg;
  cli::Command root("crate", memory);
  root.with_about("A small package manager").with_version("0.4.2");
  root.with_arg_required_else_help().with_subcommand_required();
  root.add_arg(Arg::flag("quiet").with_short('q').with_help("Print nothing but errors"));

  root.add_subcommand("add")
      .with_about("Add a dependency")
      .add_arg(Arg::positional("name", "NAME").with_required().with_help("The package to add"))
      .add_arg(Arg::option("version", "REQ").with_default("*").with_help("Versions to accept"))
      .add_arg(Arg::flag("dev").with_help("Only for development and tests"));

  // [crate-install]
  root.add_subcommand("install")
      .with_about("Install the dependencies")
      .add_arg(Arg::option("jobs", "N")
                   .with_short('j')
                   .with_kind(cli::ValueKind::U32)
                   .with_default("4")
                   .with_help("Downloads at a time"))
      .add_arg(Arg::option("path", "DIR").with_kind(cli::ValueKind::Path).with_help("Install there"))
      .add_arg(Arg::flag("offline").with_help("Use only what is cached"));
  // [crate-install]

  root.add_subcommand("run")
      .with_about("Run a script of the package")
      .add_arg(Arg::positional("script", "SCRIPT").with_required().with_help("The script to run"))
      .add_arg(Arg::positional("args", "ARGS").with_trailing().with_help("Passed on to the script"));

  cli::Command& registry = root.add_subcommand("registry").with_about("Manage registries");
  registry.with_arg_required_else_help().with_subcommand_required();
  registry.add_subcommand("login")
      .with_about("Log in to a registry")
      .add_arg(Arg::positional("token", "TOKEN").with_required().with_help("The token the registry gave"))
      .add_arg(Arg::option("name", "NAME").with_default("main").with_help("Which registry"));
  registry.add_subcommand("list").with_about("List the registries");
  return root;
}

// Every word the user typed is shown quoted and escaped, as the engine's own
// messages show them.
std::string words(const std::vector<std::string>& list) {
  std::string out = "[";
  for (const std::string& word : list) {
    if (out.size() > 1) out += ", ";
    out += cli::quoted(word);
  }
  return out + "]";
}

std::string yes_no(bool on) { return on ? "true" : "false"; }

// One line of what the parse found. Every read names an id the command
// declares, under the kind it was declared with; options with a default
// always hold a value.
std::string describe(cli::Matches& matches) {
  const bool quiet = *matches.take_one<bool>("quiet");
  // Never empty: the root requires a subcommand.
  std::optional<cli::SubcommandMatch> command = matches.take_subcommand();
  cli::Matches& found = command->matches;
  std::string line(command->name);
  if (command->name == "add") {
    line += " name=" + cli::quoted(*found.take_one<std::string>("name"));
    line += " version=" + cli::quoted(*found.take_one<std::string>("version"));
    line += " dev=" + yes_no(*found.take_one<bool>("dev"));
  } else if (command->name == "install") {
    // [crate-read]
    const std::optional<std::filesystem::path> path = found.take_one<std::filesystem::path>("path");
    line += " jobs=" + std::to_string(*found.take_one<std::uint32_t>("jobs"));
    line += " path=" + (path ? cli::quoted(cli::path_text(*path)) : std::string("none"));
    line += " offline=" + yes_no(*found.take_one<bool>("offline"));
    // [crate-read]
  } else if (command->name == "run") {
    line += " script=" + cli::quoted(*found.take_one<std::string>("script"));
    line += " args=" + words(found.take_all("args").value_or(std::vector<std::string>{}));
  } else {
    std::optional<cli::SubcommandMatch> action = found.take_subcommand();
    line += ' ';
    line += action->name;
    if (action->name == "login") {
      line += " token=" + cli::quoted(*action->matches.take_one<std::string>("token"));
      line += " name=" + cli::quoted(*action->matches.take_one<std::string>("name"));
    }
  }
  return line + " quiet=" + yes_no(quiet) + "\n";
}

// The handler: what the parse found, printed. Completion (CRATE_COMPLETE),
// the JSON modes (CRATE_DESCRIBE, CRATE_OUTPUT, CRATE_CALL), help, errors and
// failed writes are served by cli::run_tool around it.
// [crate-handler]
int print_values(cli::Matches& matches, cli::ToolOutput& output) {
  output.print(describe(matches));
  return 0;
}
// [crate-handler]

}  // namespace

// [crate-main]
int main(int argc, char** argv) {
  cli::ParseArena<> arena;  // the grammar on the stack: declaring it costs no heap allocation
  return cli::run_tool(declare_crate(arena), print_values, argc, argv);
}
// [crate-main]
