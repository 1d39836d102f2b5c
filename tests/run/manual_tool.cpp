// A tool that serves its man page (ARCHIVE_MAN=1), with one argument of each
// kind the page shows apart: a counter, a negatable flag, possible values
// with and without help, a repeated option, a delimited list, a trailing
// positional, and a subcommand. tests/run/ renders and lints the page.

#include "cli/cli.hpp"

namespace {

constexpr cli::Choice levels[] = {
    {"fast", "Little compression, quickly"}, {"best", "As small as it gets"}, {"none", ""}};

cli::Command declare_archive() {
  using cli::Arg;
  cli::Command root("archive");
  root.with_about("Pack files into archives and list them").with_version("2.1.0").with_subcommand_required();
  root.add_arg(Arg::counter("verbose").with_short('v').with_global().with_help("Say more (-vv: more still)"))
      .add_arg(Arg::flag("color").with_negation("no-color").with_help("Colour the output"));
  root.add_subcommand("pack")
      .with_about("Pack files into an archive")
      .add_arg(Arg::option("level", "LEVEL").with_choices(levels).with_default("fast").with_help("How hard"))
      .add_arg(Arg::option("tag", "TAG").with_collect().with_help("A label; again for more"))
      .add_arg(Arg::option("exclude", "GLOB").with_collect(',').with_help("Patterns to leave out"))
      .add_arg(Arg::positional("files", "FILE").with_trailing().with_required().with_help("What to pack"));
  root.add_subcommand("list").with_about("List what an archive holds");
  return root;
}

int print_nothing(cli::Matches& /*matches*/, cli::ToolOutput& /*output*/) { return 0; }

}  // namespace

// [serve-man-page]
int main(int argc, char** argv) {
  return cli::run_tool(declare_archive(), print_nothing, argc, argv, {.man_page = cli::serve_man_page});
}
// [serve-man-page]
