// plug: a tool that runs external subcommands (`plug NAME` runs `plug-NAME`
// from PATH) and reads response files; it prints what it parsed.

#include <string>

#include "cli/cli.hpp"

int main(int argc, char** argv) {
  cli::Command root("plug");
  root.with_about("Runs plug-NAME for a subcommand it does not declare").with_version("1.0");
  // [plug-layers]
  static constexpr cli::ResponseFiles response_files;
  static constexpr cli::ExternalSubcommands external_subcommands;
  static constexpr cli::HelpTexts texts{.response_files = &response_files,
                                        .external_subcommands = &external_subcommands};
  root.with_help_texts(texts);
  // [plug-layers]
  root.add_arg(cli::Arg::option("name", "NAME").with_short('n').with_help("A name"));
  root.add_subcommand("local").with_about("A subcommand of its own");
  const cli::MatchesHandler handler = [](cli::Matches& matches, cli::ToolOutput& output) {
    const std::optional<std::string> name = matches.take_one<std::string>("name");
    output.print("plug name=" + name.value_or("none") +
                 " subcommand=" + std::string(matches.subcommand_name().value_or("none")) + "\n");
    return 0;
  };
  return cli::run_tool(root, handler, argc, argv);
}
