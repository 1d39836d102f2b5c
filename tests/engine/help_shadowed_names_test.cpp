// Help where the names of globals meet other names: a global's negation or
// long name that this command's own argument or a nearer command's global
// also takes is read as theirs, so each name shows once on the page, in the
// entry of the argument the reader takes it for; the global keeps its other
// names, and one left with none is not listed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/parse/read/parse.hpp"

namespace {

using cli::Arg;

cli::Command grammar() {
  cli::Command root("tool");
  root.add_arg(Arg::flag("color").with_negation("no-color").with_global().with_help("Colour the output"));
  root.add_arg(Arg::option("no_all", "N").with_long("no-all").with_kind(cli::ValueKind::U64).with_global());
  root.add_arg(Arg::flag("loud").with_short('l').with_long("quiet-not").with_global().with_help("Be loud"));
  root.add_arg(Arg::flag("bold").with_negation("plain").with_global().with_help("Bold"));
  cli::Command& paint = root.add_subcommand("paint");
  paint.add_arg(Arg::flag("tint").with_negation("no-color").with_help("Tint it"));
  cli::Command& list = root.add_subcommand("list");
  list.add_arg(Arg::flag("all").with_negation("no-all").with_global().with_help("Everything"));
  list.add_arg(Arg::flag("quiet").with_negation("quiet-not").with_help("Say less"));
  list.add_arg(Arg::flag("strong").with_negation("bold").with_help("Strong"));
  list.add_subcommand("name");
  return root;
}

// The "Options:" section of the help that `words` ask for.
std::string options_of(const std::vector<std::string>& words) {
  const cli::Result<cli::Matches, cli::Error> parsed = cli::parse(grammar(), words);
  if (parsed) return "no help";
  const std::string help = parsed.error().message();
  const std::size_t at = help.find("Options:\n");
  return at == std::string::npos ? help : help.substr(at);
}

TEST(HelpShadowedNames, EachNameShowsOnceForTheArgumentItStandsFor) {
  struct Case {
    std::vector<std::string> words;
    std::string options;
  };
  const std::vector<Case> cases = {
      // Nothing shadowed at the root: every name as declared.
      {{"tool", "--help"},
       "Options:\n"
       "      --color, --no-color  Colour the output\n"
       "      --no-all <N>\n"
       "  -l, --quiet-not          Be loud\n"
       "      --bold, --plain      Bold\n"
       "  -h, --help               Print help\n"},
      // paint's own --no-color: the global keeps --color.
      {{"tool", "paint", "--help"},
       "Options:\n"
       "      --tint, --no-color  Tint it\n"
       "      --color             Colour the output\n"
       "      --no-all <N>\n"
       "  -l, --quiet-not         Be loud\n"
       "      --bold, --plain     Bold\n"
       "  -h, --help              Print help\n"},
      // list's own --no-all, --quiet-not and --bold: the global --no-all <N> has no name left; loud keeps
      // -l; bold's negation takes the place of its long name.
      {{"tool", "list", "--help"},
       "Options:\n"
       "      --all, --no-all       Everything\n"
       "      --quiet, --quiet-not  Say less\n"
       "      --strong, --bold      Strong\n"
       "      --color, --no-color   Colour the output\n"
       "  -l                        Be loud\n"
       "      --plain               Bold\n"
       "  -h, --help                Print help\n"},
      // Below list, its global --no-all is nearer than the root's; list's own quiet and strong are no globals.
      {{"tool", "list", "name", "--help"},
       "Options:\n"
       "      --color, --no-color  Colour the output\n"
       "  -l, --quiet-not          Be loud\n"
       "      --bold, --plain      Bold\n"
       "      --all, --no-all      Everything\n"
       "  -h, --help               Print help\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(options_of(c.words), c.options) << c.words[1];
}

}  // namespace
