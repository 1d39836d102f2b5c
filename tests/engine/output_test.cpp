#include "cli/describe/help/render.hpp"

#include "cli/describe/error/error.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/base/text/display_width.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/describe/help/wrap.hpp"

namespace {

using cli::Arg;
using cli::Command;
using cli::ValueKind;

// A grammar of its own: visible, hidden and aliased subcommands, positionals
// with and without default, a trailing list, flags, options with and without
// a short name, and texts with "→", "—" and wide characters.
Command toy_root() {
  Command root("toy");
  root.with_about("Toy tool \u2192 a small grammar for layout tests")
      .with_version("0.3.1")
      .with_arg_required_else_help();
  root.add_arg(Arg::flag("verbose").with_short('v').with_help("Print more"));

  Command& build = root.add_subcommand("build");
  build.with_about("Build the project \u2192 artefacts, caching every intermediate step").add_alias("b");
  build.add_arg(Arg::positional("target", "TARGET").with_required().with_help("What to build"));
  build.add_arg(Arg::positional("profile", "PROFILE").with_default("debug").with_help("Build profile"));
  build.add_arg(Arg::positional("extra", "EXTRA").with_trailing().with_help("Extra words passed on to the compiler"));
  build.add_arg(Arg::flag("release").with_help(
      "Optimise the build \u2014 slower to compile, faster to run (\u6700\u9069\u5316)"));
  build.add_arg(Arg::flag("quiet"));
  build.add_arg(Arg::option("jobs", "JOBS")
                    .with_kind(ValueKind::U32)
                    .with_short('j')
                    .with_default("4")
                    .with_help("Parallel jobs"));
  build.add_arg(Arg::option("color", "WHEN").with_default("auto"));
  build.add_arg(Arg::option("cache", "DIR")
                    .with_kind(ValueKind::Path)
                    .with_help("Cache directory, e.g. /var/lib/toy/cache/intermediate/objects"));

  root.add_subcommand("gr\u00fc\u00df").with_about("Say hello");  // four columns, six bytes
  root.add_subcommand("clean").with_about("Remove built files");
  root.add_subcommand("_sync").with_hidden().with_about("Hidden: sync helper");
  return root;
}

// Works only for a root that has a subcommand named "build", since the lookup result is
// dereferenced directly. The reference points into root, so callers keep root in a local variable
// while they use it.
const Command& build_of(const Command& root) { return *root.find_subcommand("build"); }

std::string strip_styles(const std::string& text) {
  // Matches an escape byte, "[", any run of digits and semicolons, and "m", so the bold and red
  // codes before "error:" and the reset after it all vanish and "error:" is left. Being static,
  // the pattern is compiled on the first call only.
  static const std::regex escape("\x1b\\[[0-9;]*m");
  return std::regex_replace(text, escape, "");
}

// Golden styled text written with tags: <u> bold underlined, <b> bold, <r> bold red, <g> green, </> reset.
std::string with_escapes(std::string text) {
  // Combined styles are two separate sequences, bold first. The comparison is byte for byte, so a
  // renderer that merged them into one sequence or swapped them would fail although a terminal
  // showed the same.
  const std::pair<std::string_view, std::string_view> tags[] = {{"<u>", "\x1b[1m\x1b[4m"},
                                                                {"<b>", "\x1b[1m"},
                                                                {"<r>", "\x1b[1m\x1b[31m"},
                                                                {"<g>", "\x1b[32m"},
                                                                {"</>", "\x1b[0m"}};
  for (const auto& [tag, code] : tags) {
    // The search resumes behind the inserted code, so replaced text is not scanned again for the
    // same tag. The codes contain no "<", so one tag's output cannot be taken for a later tag, and
    // placeholders such as <COMMAND> match no tag and stay as they are.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + code.size())) {
      text.replace(at, tag.size(), code);
    }
  }
  return text;
}

// Splits at line feeds and keeps empty lines. "a\nb" gives two lines, "a\n" gives "a" and an empty
// one, and an empty text gives one empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The step expression runs after the body has moved start past the last feed, so each search
  // begins at the next line.
  for (std::size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', start)) {
    lines.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Default options leave even the long build line unwrapped. The page lists declared entries in the
// order they were added, then the generated ones: help, -h and -V. Padding counts columns, not
// bytes: "build" takes 5 and "grüß" 4, so the latter gets three blanks where the former gets two.
// The hidden _sync is left out.
TEST(RenderHelp, RootPage) {
  const Command root = toy_root();
  EXPECT_EQ(cli::render_help(root, "toy", 0, {}),
            "Toy tool \u2192 a small grammar for layout tests\n"
            "\n"
            "Usage: toy [OPTIONS] <COMMAND>\n"
            "\n"
            "Commands:\n"
            "  build  Build the project \u2192 artefacts, caching every intermediate step\n"
            "  gr\u00fc\u00df   Say hello\n"
            "  clean  Remove built files\n"
            "  help   Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -v, --verbose  Print more\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

// Arguments and Options share one help column, 22, though they are separate sections. A command
// without subcommands gets no Commands section and no generated help entry, and below the root no
// -V is listed. The 1 passed to render_help is the command's depth under the root.
TEST(RenderHelp, LeafPage) {
  const Command root = toy_root();
  EXPECT_EQ(cli::render_help(build_of(root), "toy build", 1, {}),
            "Build the project \u2192 artefacts, caching every intermediate step\n"
            "\n"
            "Usage: toy build [OPTIONS] <TARGET> [PROFILE] [EXTRA]...\n"
            "\n"
            "Arguments:\n"
            "  <TARGET>            What to build\n"
            "  [PROFILE]           Build profile [default: debug]\n"
            "  [EXTRA]...          Extra words passed on to the compiler\n"
            "\n"
            "Options:\n"
            "      --release       Optimise the build \u2014 slower to compile, faster to run (\u6700\u9069\u5316)\n"
            "      --quiet\n"
            "  -j, --jobs <JOBS>   Parallel jobs [default: 4]\n"
            "      --color <WHEN>  [default: auto]\n"
            "      --cache <DIR>   Cache directory, e.g. /var/lib/toy/cache/intermediate/objects\n"
            "  -h, --help          Print help\n");
}

TEST(RenderHelp, SectionColumnsWithoutAboutOrVisibleSubcommands) {
  // Without an about text the page starts at the usage line. The only declared subcommand is
  // hidden, yet [COMMAND] and the Commands section remain because the generated help entry still
  // counts. The argument takes 2 + 23 columns, so help starts at 27, and the empty line inside the
  // help carries no padding. Usage shows no [OPTIONS], as the generated -h is not a declared
  // option.
  Command root("t");
  root.add_subcommand("secret").with_hidden().add_alias("s").with_about("Never listed");
  root.add_arg(Arg::positional("destination", "DESTINATION_DIRECTORY")
                   .with_required()
                   .with_help("Where the files go\n\nCreated when missing"));
  // Commands align on their own; Options follow the widest argument; a line feed in a help keeps the column.
  EXPECT_EQ(cli::render_help(root, "t", 0, {}),
            "Usage: t <DESTINATION_DIRECTORY> [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  help  Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Arguments:\n"
            "  <DESTINATION_DIRECTORY>  Where the files go\n"
            "\n"
            "                           Created when missing\n"
            "\n"
            "Options:\n"
            "  -h, --help               Print help\n");
}

TEST(RenderHelp, LeafPageWrappedBesideEntriesAt60) {
  // Two limits are met closely here. The about text breaks before "step" because 57 columns plus "
  // step" make 62. In the help column, "Optimise the build — slower to" takes 30 and adding "
  // compile," would make 39, one more than the 38 available.
  const Command root = toy_root();
  // The help column starts at 22 and leaves 38 columns; the path is wider: it keeps a line of its own and
  // moves left to end at the width.
  EXPECT_EQ(cli::render_help(build_of(root), "toy build", 1, {.width = 60}),
            "Build the project \u2192 artefacts, caching every intermediate\n"
            "step\n"
            "\n"
            "Usage: toy build [OPTIONS] <TARGET> [PROFILE] [EXTRA]...\n"
            "\n"
            "Arguments:\n"
            "  <TARGET>            What to build\n"
            "  [PROFILE]           Build profile [default: debug]\n"
            "  [EXTRA]...          Extra words passed on to the compiler\n"
            "\n"
            "Options:\n"
            "      --release       Optimise the build \u2014 slower to\n"
            "                      compile, faster to run (\u6700\u9069\u5316)\n"
            "      --quiet\n"
            "  -j, --jobs <JOBS>   Parallel jobs [default: 4]\n"
            "      --color <WHEN>  [default: auto]\n"
            "      --cache <DIR>   Cache directory, e.g.\n"
            "                     /var/lib/toy/cache/intermediate/objects\n"
            "  -h, --help          Print help\n");
}

TEST(RenderHelp, LeafPageWrappedBelowEntriesAt40) {
  // The layout is chosen for the sections as a whole: "Print help" would fit beside -h, yet it
  // moves below like the rest. Continued usage lines are indented by 7, the width of "Usage: ", so
  // they align under the program name. The 39-column path again ends at the width, now with a
  // single blank before it.
  const Command root = toy_root();
  // 18 columns beside the entries are too few: help moves under them and wraps at 30.
  // "(最適化)" takes 8 columns, which no longer fit after "compile, faster to run".
  EXPECT_EQ(cli::render_help(build_of(root), "toy build", 1, {.width = 40}),
            "Build the project \u2192 artefacts, caching\n"
            "every intermediate step\n"
            "\n"
            "Usage: toy build [OPTIONS] <TARGET>\n"
            "       [PROFILE] [EXTRA]...\n"
            "\n"
            "Arguments:\n"
            "  <TARGET>\n"
            "          What to build\n"
            "  [PROFILE]\n"
            "          Build profile [default: debug]\n"
            "  [EXTRA]...\n"
            "          Extra words passed on to the\n"
            "          compiler\n"
            "\n"
            "Options:\n"
            "      --release\n"
            "          Optimise the build \u2014 slower to\n"
            "          compile, faster to run\n"
            "          (\u6700\u9069\u5316)\n"
            "      --quiet\n"
            "  -j, --jobs <JOBS>\n"
            "          Parallel jobs [default: 4]\n"
            "      --color <WHEN>\n"
            "          [default: auto]\n"
            "      --cache <DIR>\n"
            "          Cache directory, e.g.\n"
            " /var/lib/toy/cache/intermediate/objects\n"
            "  -h, --help\n"
            "          Print help\n");
}

TEST(RenderHelp, RootPageAt40WrapsCommandsInTheirOwnColumn) {
  // The command column starts at 2 + 5 + 2 = 9, which leaves 31 of 40 columns. "caching every
  // intermediate step" is exactly 31 wide and stays on one line, so a line may fill its room
  // completely.
  const Command root = toy_root();
  // Commands keep 31 columns beside their names; the options' texts all fit beside theirs.
  EXPECT_EQ(cli::render_help(root, "toy", 0, {.width = 40}),
            "Toy tool \u2192 a small grammar for layout\n"
            "tests\n"
            "\n"
            "Usage: toy [OPTIONS] <COMMAND>\n"
            "\n"
            "Commands:\n"
            "  build  Build the project \u2192 artefacts,\n"
            "         caching every intermediate step\n"
            "  gr\u00fc\u00df   Say hello\n"
            "  clean  Remove built files\n"
            "  help   Print this message or the help\n"
            "         of the given subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -v, --verbose  Print more\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

TEST(RenderHelp, EveryWidthGivesWellFormedLines) {
  const Command root = toy_root();
  // Below width 24 only the line ends and trailing blanks are checked. From 24 on, a line wider
  // than the width must also have a reason, with usage lines exempt.
  for (std::size_t width = 1; width <= 100; ++width) {
    for (const Command* command : {&root, &build_of(root)}) {
      const std::string page = cli::render_help(*command, command == &root ? "toy" : "toy build",
                                                command == &root ? 0 : 1, {.width = width});
      SCOPED_TRACE("width " + std::to_string(width) + ", command " + std::string(command->name()));
      // An assertion, since the next step cuts off the last character. Dropping that one feed
      // keeps lines_of from reporting an empty line that is not part of the page.
      ASSERT_TRUE(page.ends_with("\n") && !page.ends_with("\n\n"));
      for (const std::string& line : lines_of(page.substr(0, page.size() - 1))) {
        EXPECT_FALSE(line.ends_with(" ")) << '"' << line << '"';
        // An empty line has no columns and always leaves the loop body here, so the search for its
        // first non-blank character below has something to find.
        if (width < 24 || cli::display_width(line) <= width || line.starts_with("Usage:")) continue;
        // Only a single word that is wider than the room may stick out, or a
        // default's annotation, which is never split.
        const std::string_view content = std::string_view(line).substr(line.find_first_not_of(' '));
        // "[default: " is ten characters, so the search from index 10 skips the blank after the
        // label. "[default: debug]" passes, while any further blank means more words were left on
        // the line.
        const bool one_default = content.starts_with("[default: ") && content.find(' ', 10) == std::string::npos;
        EXPECT_TRUE(content.find(' ') == std::string::npos || one_default) << '"' << line << '"';
      }
    }
  }
}

// Codes enclose just the names and headings: the comma between -v and --verbose, the padding and
// the usage words stay outside. "grüß" keeps its three blanks after the reset, so invisible bytes
// must not count towards the column.
TEST(RenderHelp, StyledPage) {
  const Command root = toy_root();
  EXPECT_EQ(cli::render_help(root, "toy", 0, {.styled = true}),
            with_escapes("Toy tool \u2192 a small grammar for layout tests\n"
                         "\n"
                         "<u>Usage:</> toy [OPTIONS] <COMMAND>\n"
                         "\n"
                         "<u>Commands:</>\n"
                         "  <b>build</>  Build the project \u2192 artefacts, caching every intermediate step\n"
                         "  <b>gr\u00fc\u00df</>   Say hello\n"
                         "  <b>clean</>  Remove built files\n"
                         "  <b>help</>   Print this message or the help of the given subcommand(s)\n"
                         "\n"
                         "<u>Options:</>\n"
                         "  <b>-v</>, <b>--verbose</>  Print more\n"
                         "  <b>-h</>, <b>--help</>     Print help\n"
                         "  <b>-V</>, <b>--version</>  Print version\n"));
}

TEST(RenderHelp, StylesNeverMoveText) {
  const Command root = toy_root();
  // Width 0 is the unwrapped layout, 60 puts build's help beside its entries and 40 moves it below
  // them, so styles are compared across the different layouts.
  for (const std::size_t width : {std::size_t{0}, std::size_t{40}, std::size_t{60}, std::size_t{80}}) {
    for (const Command* command : {&root, &build_of(root)}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", command " + std::string(command->name()));
      const std::string styled =
          cli::render_help(*command, "toy", command == &root ? 0 : 1, {.width = width, .styled = true});
      // Without this check the comparison below would also hold for a renderer that ignored the
      // styled option.
      EXPECT_NE(styled.find('\x1b'), std::string::npos);
      EXPECT_EQ(strip_styles(styled), cli::render_help(*command, "toy", command == &root ? 0 : 1, {.width = width}));
    }
  }
}

TEST(RenderUsage, ListsOptionsPositionalsAndCommand) {
  struct Case {
    Command command;
    std::string_view expected;
  };
  Case cases[] = {
      {Command("plain"), "Usage: toy plain"},
      {Command("positional"), "Usage: toy positional <ID> [MODE]"},
      {Command("trailing"), "Usage: toy trailing [OPTIONS] <FILE>..."},
      {Command("optional-list"), "Usage: toy optional-list [MESSAGE]..."},
      {Command("group"), "Usage: toy group [COMMAND]"},
      {Command("required"), "Usage: toy required <COMMAND>"},
      {Command("else-help"), "Usage: toy else-help [OPTIONS] <COMMAND>"},
      {Command("versioned"), "Usage: toy versioned"},  // the generated -V is no declared option
  };
  cases[1].command.add_arg(Arg::positional("id", "ID").with_required()).add_arg(Arg::positional("mode", "MODE"));
  cases[2]
      .command.add_arg(Arg::flag("force"))
      .add_arg(Arg::positional("files", "FILE").with_required().with_trailing());
  cases[3].command.add_arg(Arg::positional("message", "MESSAGE").with_trailing());
  cases[4].command.add_subcommand("run");
  cases[5].command.with_subcommand_required().add_subcommand("run");
  cases[6].command.with_arg_required_else_help().add_arg(Arg::option("level", "N").with_short('l'));
  cases[6].command.add_subcommand("run");
  cases[7].command.with_version("1.0");
  for (const Case& c : cases) {
    const std::string path = "toy " + std::string(c.command.name());
    EXPECT_EQ(cli::render_usage(c.command, path, {}), c.expected);
  }
}

// An unknown-argument error with `tip`, placed at `command` and laid out for `options`.
std::string rendered_error(std::string message, std::optional<std::string> tip, const Command& command,
                           std::string_view path, const cli::RenderOptions& options) {
  // The kind is fixed, whatever the message says, since these tests look at the layout of message,
  // tip and usage.
  cli::Error error(cli::ErrorKind::UnknownArgument, std::move(message));
  if (tip) error.with_tip(*tip);
  // Placing the error at a command comes before rendering because the usage paragraph is drawn
  // from that command and path.
  return error.at(command, path).render(options);
}

TEST(RenderError, WithTip) {
  const Command root = toy_root();
  EXPECT_EQ(rendered_error("unrecognized subcommand 'biuld'", "a similar subcommand exists: 'build'", root, "toy", {}),
            "error: unrecognized subcommand 'biuld'\n"
            "\n"
            "  tip: a similar subcommand exists: 'build'\n"
            "\n"
            "Usage: toy [OPTIONS] <COMMAND>\n"
            "\n"
            "For more information, try '--help'.\n");
}

TEST(RenderError, MultiLineMessageWithoutTip) {
  // Line feeds and indentation inside a message are kept as written. Without a tip its paragraph
  // disappears together with its blank line, so one empty line separates message and usage.
  const Command root = toy_root();
  EXPECT_EQ(rendered_error("the following required arguments were not provided:\n  <TARGET>", std::nullopt,
                           build_of(root), "toy build", {}),
            "error: the following required arguments were not provided:\n"
            "  <TARGET>\n"
            "\n"
            "Usage: toy build [OPTIONS] <TARGET> [PROFILE] [EXTRA]...\n"
            "\n"
            "For more information, try '--help'.\n");
}

TEST(RenderError, Styled) {
  // Only the three labels are styled, each with a reset right after its colon. The clean command
  // declares no arguments, so its usage ends after the path.
  const Command root = toy_root();
  EXPECT_EQ(rendered_error("unexpected argument '--x'", "to pass '--x' as a value, use '-- --x'",
                           *root.find_subcommand("clean"), "toy clean", {.width = 80, .styled = true}),
            with_escapes("<r>error:</> unexpected argument '--x'\n"
                         "\n"
                         "  <g>tip:</> to pass '--x' as a value, use '-- --x'\n"
                         "\n"
                         "<u>Usage:</> toy clean\n"
                         "\n"
                         "For more information, try '--help'.\n"));
}

TEST(RenderVersion, NameAndVersion) { EXPECT_EQ(cli::render_version(toy_root()), "toy 0.3.1\n"); }

TEST(WrapLines, BreaksAtBlanksWithinWidth) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::vector<std::string_view> expected;
  };
  // Width 0 means no limit, but line feeds still break and trailing blanks are still dropped. "one
  // two three" is 13 columns, so it fits at 13 and breaks at 12. In the first default case "Wait
  // this long [default:" would fill 24 columns exactly, so an ordinary word break would part label
  // and value; keeping them together moves both down. "Mode [default:" covers a label at the end
  // of the text with no value after it.
  const Case cases[] = {
      {"", 10, {""}},
      {"one two three", 0, {"one two three"}},
      {"one two three", 13, {"one two three"}},
      {"one two three", 12, {"one two", "three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "three"}},   // "three" is too wide and stays whole
      {"one  two   three", 8, {"one  two", "three"}},  // blanks inside a line stay as written
      {"trailing blanks   ", 0, {"trailing blanks"}},
      {"first\nsecond line", 0, {"first", "second line"}},
      {"first\n\nthird word", 6, {"first", "", "third", "word"}},
      {"\u65e5\u672c \u8a9e", 4, {"\u65e5\u672c", "\u8a9e"}},  // wide: two columns per character
      {"\u2192 \u2014 \u2192", 3, {"\u2192 \u2014", "\u2192"}},
      // A default's label and value stay together.
      {"Wait this long [default: 500]", 24, {"Wait this long", "[default: 500]"}},
      {"[default: a-very-long-value]", 10, {"[default: a-very-long-value]"}},
      {"Mode [default:", 6, {"Mode", "[default:"}},
  };
  for (const Case& c : cases) {
    // Passing default_label is what keeps a label and its value on one line; the call after the
    // loop omits it and gets them split.
    const std::vector<std::string_view> lines = cli::wrap_lines(c.text, c.width, cli::default_label);
    EXPECT_EQ(lines, c.expected) << cli::quoted(c.text) << " at width " << c.width;
  }
  // Without a label to keep, the label is a word like any other.
  EXPECT_EQ(cli::wrap_lines("Wait [default: 500]", 10), (std::vector<std::string_view>{"Wait", "[default:", "500]"}));
}

}  // namespace

namespace {

// The default follows the help, unless the help text already states it.
TEST(HelpWithDefault, StatesADefaultOnce) {
  using cli::Arg;
  struct Case {
    Arg arg;
    std::string_view expected;
  };
  const Case cases[] = {
      {Arg::option("timeout", "MS").with_default("500").with_help("Wait this long"), "Wait this long [default: 500]"},
      {Arg::option("timeout", "MS").with_default("500").with_help("Wait this long (default: 500)"),
       "Wait this long (default: 500)"},
      {Arg::option("timeout", "MS").with_default("50").with_help("Wait this long (default: 500)"),
       "Wait this long (default: 500) [default: 50]"},
      {Arg::positional("mode", "MODE").with_default("listen"), "[default: listen]"},
      {Arg::positional("mode", "MODE").with_help("How"), "How"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::help_with_default(c.arg), c.expected);
}

}  // namespace
