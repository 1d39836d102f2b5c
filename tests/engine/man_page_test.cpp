// The man page writer on a small tree of its own: what the view shows and
// leaves out, and roff escaping.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/describe/man_page/command_view.hpp"
#include "cli/describe/man_page/man_page.hpp"

namespace {

constexpr std::string_view alias_names[] = {"al"};

// The texts carry what roff escaping has to handle: a backslash, lines starting with a dot and a
// quote, double dashes, a tab and an escape byte. Changing them changes the lines expected in the
// escaping test.
cli::Command sample_tree() {
  cli::Command root("tool");
  root.with_about("A tool\\with a backslash").with_version("2.0.1");
  // add_subcommand() gives back the new command, so the calls chained below describe alpha, not
  // the root.
  root.add_subcommand("alpha")
      .with_about(".starts like a request\n'and so does this line")
      .add_alias(alias_names[0])
      .add_arg(cli::Arg::option("file").with_kind(cli::ValueKind::Path).with_help("Read it -- all of it"))
      .add_arg(cli::Arg::flag("force").with_short('f').with_help("tab\there, \x1b[31mred\x1b[0m"))
      .add_arg(cli::Arg::option("count", "N").with_kind(cli::ValueKind::U32).with_default("3"))
      .add_arg(cli::Arg::positional("name", "NAME").with_required());
  root.add_subcommand("secret").with_about("not for users").with_hidden();
  // The second add_subcommand() is called on group, so inner lands one level down. That gives the
  // view a nested command with a help entry of its own.
  root.add_subcommand("group").with_about("Nested commands").add_subcommand("inner").with_about("The inner one");
  return root;
}

// Keeps the view's order, so a comparison with a list checks the order of the entries as well as
// their presence.
std::vector<std::string> names_of(const std::vector<cli::detail::CommandView>& commands) {
  std::vector<std::string> names;
  names.reserve(commands.size());
  for (const cli::detail::CommandView& command : commands) names.push_back(command.name);
  return names;
}

// Flattens the options into one list: an option with a short and a long form adds two strings, so
// the result can be longer than command.options.
std::vector<std::string> spellings_of(const cli::detail::CommandView& command) {
  std::vector<std::string> all;
  for (const cli::detail::OptionView& option : command.options) {
    for (const std::string& name : option.spellings()) all.push_back(name);
  }
  return all;
}

TEST(man_page_view, shows_visible_subcommands_and_the_entries_the_engine_adds) {
  const cli::Command root = sample_tree();
  const cli::detail::CommandView view = cli::detail::view_of(root, "tool");

  // secret is hidden and therefore missing, and the added help comes after the declared commands.
  EXPECT_EQ(names_of(view.subcommands), (std::vector<std::string>{"alpha", "group", "help"}));
  EXPECT_EQ(spellings_of(view), (std::vector<std::string>{"-h", "--help", "-V", "--version"}));

  const cli::detail::CommandView& alpha = view.subcommands[0];
  EXPECT_EQ(alpha.path(), "tool alpha");
  EXPECT_TRUE(alpha.subcommands.empty()) << "a command without subcommands gets no help subcommand";
  // Six spellings come from four options: --file and --count have one each, force and help two
  // each.
  EXPECT_EQ(spellings_of(alpha), (std::vector<std::string>{"--file", "-f", "--force", "--count", "-h", "--help"}));
  // An ASSERT, because the lines below index into options and must not run on a shorter list.
  ASSERT_EQ(alpha.options.size(), 4U);
  EXPECT_EQ(alpha.options[0].value_name, "FILE") << "no declared value name: the id in capitals";
  EXPECT_FALSE(alpha.options[1].takes_value());
  // count has a default but no help text, so the default note stands alone, with no space before
  // it.
  EXPECT_EQ(alpha.options[2].help, "[default: 3]");
  ASSERT_EQ(alpha.positionals.size(), 1U);
  EXPECT_TRUE(alpha.positionals[0].required);

  const cli::detail::CommandView& group = view.subcommands[1];
  EXPECT_EQ(names_of(group.subcommands), (std::vector<std::string>{"inner", "help"}));
  EXPECT_EQ(spellings_of(group), (std::vector<std::string>{"-h", "--help"})) << "--version is the root's only";
  EXPECT_EQ(group.subcommands[1].path(), "tool group help");
  EXPECT_TRUE(group.subcommands[1].is_help);
}

// The single entry shows that no second help was added, and is_help being false shows that the
// declared command was not taken for the engine's.
TEST(man_page_view, a_declared_help_subcommand_replaces_the_added_one) {
  cli::Command root("tool");
  root.add_subcommand("help").with_about("Our own help");
  const cli::detail::CommandView view = cli::detail::view_of(root, "tool");
  ASSERT_EQ(view.subcommands.size(), 1U);
  EXPECT_FALSE(view.subcommands[0].is_help);
  EXPECT_EQ(view.subcommands[0].about, "Our own help");
}

// The second choice has no help, which covers the list entry written as a bare name without a
// colon.
constexpr cli::Choice mode_choices[] = {{"fast", "Skip the checks"}, {"safe", ""}};

// What each kind of option shows: a counter and a flag no value, a negatable flag its negation, a repeated option
// "...", possible values as a list of their own rather than inside the help.
TEST(man_page, each_kind_of_option_as_it_is_typed) {
  cli::Command root("tool");
  root.add_arg(cli::Arg::counter("verbose").with_short('v').with_help("Say more"))
      .add_arg(cli::Arg::flag("color").with_negation("no-color").with_help("Colour"))
      .add_arg(cli::Arg::option("tag", "TAG").with_repeat(cli::Repeat::Collect).with_help("A label"))
      .add_arg(cli::Arg::option("mode", "MODE").with_choices(mode_choices).with_default("safe").with_help("How"));
  const std::string page = cli::man_page(root, {.tool = {.name = "tool", .about = "A tool", .version = "1"}});
  // The leading and trailing newlines tie each piece to whole lines, so extra text after a
  // spelling or a help text would break the match. For mode, the default stays in the help line
  // while the choices follow as an indented list between .RS and .RE.
  const std::string_view expected_lines[] = {
      "\n.TP\n\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR\nSay more\n",
      "\n.TP\n\\fB\\-\\-color\\fR, \\fB\\-\\-no\\-color\\fR\nColour\n",
      "\n.TP\n\\fB\\-\\-tag\\fR \\fITAG\\fR...\nA label\n",
      "\n.TP\n\\fB\\-\\-mode\\fR \\fIMODE\\fR\nHow [default: safe]\n.RS\n.PP\nPossible values:\n.PD 0\n"
      ".IP \\(bu 2\n\\fBfast\\fR: Skip the checks\n.IP \\(bu 2\n\\fBsafe\\fR\n.PD\n.RE\n",
  };
  for (std::string_view line : expected_lines) EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
}

// Long texts are broken into lines of at most 80 bytes, never where roff would then see a sentence end.
TEST(man_page, long_lines_are_broken_without_changing_the_spacing) {
  cli::Command root("tool");
  // The first sentence is 78 bytes long. With the two bytes of \& after its full stop it fills a
  // line of exactly 80, so the break falls right before .And, the worst place for it.
  root.add_arg(cli::Arg::flag("x").with_help(
      "A first sentence that runs on long enough to need a break somewhere near here. .And a second that starts "
      "with a dot, which roff must not read as a request, and goes on past the width again."));
  const std::string page = cli::man_page(root, {.tool = {.name = "tool", .about = "A tool", .version = "1"}});
  std::size_t start = 0;
  while (start < page.size()) {
    // find() gives npos when the last line has no newline; min() turns that into the page's end,
    // so the last piece is measured too and the loop then stops.
    const std::size_t end = std::min(page.find('\n', start), page.size());
    const std::string_view line(page.data() + start, end - start);
    EXPECT_LE(line.size(), 80U) << line;
    EXPECT_FALSE(line.starts_with(".And")) << "a line of text read as a request";
    start = end + 1;
  }
  // The \& after the full stop keeps roff from seeing a sentence end and widening the space; the
  // one before the dot keeps .And from being read as a request.
  EXPECT_NE(page.find("here.\\&\n\\&.And"), std::string::npos) << page;
}

TEST(man_page, escapes_what_roff_would_read_as_requests_or_escapes) {
  // The environment list is left empty on purpose of the check below that a section without items
  // is not written, while the completion variable brings in the COMPLETION section.
  const std::string page = cli::man_page(
      sample_tree(),
      {.tool = {.name = "tool", .about = "A tool\\with a backslash \u2014 and more \u00e9", .version = "2.0.1"},
       .completion_variable = "TOOL_COMPLETE",
       .date = "2026-01-31",
       .exit_statuses = {{"0", "Fine."}, {"2", "Not fine."}},
       .environment = {},
       .examples = {{"tool alpha x", "Runs alpha on x."}}});
  // Each piece pins one rule: a backslash becomes \e, an em dash \(em, another non-ASCII letter
  // \[u00E9], a dash \-, a tab a space, and an escape byte \[uFFFD] with the rest of its sequence
  // left as text. A dot or quote at a line's start gets \& in front.
  const std::string_view expected_lines[] = {
      ".TH \"TOOL\" 1 \"2026-01-31\" \"tool 2.0.1\" \"User Commands\"\n",
      "\ntool \\- A tool\\ewith a backslash \\(em and more \\[u00E9]\n",
      "\n.SH EXIT STATUS\n.TP\n\\fB0\\fR\nFine.\n.TP\n\\fB2\\fR\nNot fine.\n",
      "\n.SH EXAMPLES\n.TP\n\\fBtool alpha x\\fR\nRuns alpha on x.\n",
      "\n\\&.starts like a request\n\\&'and so does this line\n",
      "\n\\fB\\-\\-file\\fR \\fIFILE\\fR\nRead it \\-\\- all of it\n",
      "\n\\fB\\-f\\fR, \\fB\\-\\-force\\fR\ntab here, \\[uFFFD][31mred\\[uFFFD][0m\n",
      "\n\\fB\\-\\-count\\fR \\fIN\\fR\n[default: 3]\n",
      "\n.SS \"tool alpha\"\n\\fBtool alpha\\fR [\\fIOPTIONS\\fR] <\\fINAME\\fR>\n",
      "\n\\fBgroup inner\\fR\nThe inner one\n",
      "\n.SH COMPLETION\n",
      "\n.nf\neval \"$(TOOL_COMPLETE=bash tool)\"\nsource <(TOOL_COMPLETE=zsh tool)",
      "\n.SH VERSION\n2.0.1\n",
  };
  for (std::string_view line : expected_lines) EXPECT_NE(page.find(line), std::string::npos) << line;
  EXPECT_EQ(page.find("secret"), std::string::npos);
  // Searched in its bold form, since the bare letters also occur inside alpha.
  EXPECT_EQ(page.find("\\fBal\\fR"), std::string::npos) << "an alias is no entry";
  EXPECT_EQ(page.find("ENVIRONMENT"), std::string::npos) << "no section without items";
  // The same tree without a completion variable, so the difference comes from the page's settings
  // and not from the commands.
  const std::string plain =
      cli::man_page(sample_tree(), {.tool = {.name = "tool", .about = "A tool", .version = "2.0.1"}});
  EXPECT_EQ(plain.find("COMPLETION"), std::string::npos) << "no completion section for a program that serves none";
}

}  // namespace
