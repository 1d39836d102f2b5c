// greet: the first rung of the examples, a whole tool in one screen. It
// declares one option, one flag and one positional, and hands main() to
// cli::run_tool, which serves help, --version, errors, completion and JSON
// around the handler.
//
//   greet [--times N] [--shout] <NAME>

// [greet]
#include "cli/cli.hpp"

int greet(cli::Matches& matches, cli::ToolOutput& output) {
  const std::string name = *matches.take_one<std::string>("name");  // required: always there
  const std::string line = (*matches.take_one<bool>("shout") ? "HELLO, " : "Hello, ") + name + "!\n";
  for (std::uint32_t i = *matches.take_one<std::uint32_t>("times"); i > 0; --i) output.print(line);
  return 0;
}

int main(int argc, char** argv) {
  using cli::Arg;
  cli::Command root("greet");
  root.with_about("Say hello").with_version("1.0.0");
  root.add_arg(Arg::option("times", "N").with_kind(cli::ValueKind::U32).with_default("1").with_help("How often"))
      .add_arg(Arg::flag("shout").with_help("Greet in capitals"))
      .add_arg(Arg::positional("name", "NAME").with_required().with_help("Whom to greet"));
  return cli::run_tool(root, greet, argc, argv);
}
// [greet]
