// Completion where the names of globals meet other names: a negation that a
// nearer level's own argument or global also takes, and a long name that a
// nearer global takes as its negation. Each word is offered once, for the
// argument the reader takes it for; a global's possible values with their help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/serve/completion/complete.hpp"

namespace {

using cli::Arg;

constexpr cli::Choice mode_choices[] = {{"fast", "Quick"}, {"slow", "Careful"}, {"safe", ""}};

cli::Command grammar() {
  cli::Command root("tool");
  root.add_arg(Arg::flag("color").with_negation("no-color").with_global().with_help("Colour the output"));
  root.add_arg(Arg::option("no_all", "N").with_long("no-all").with_kind(cli::ValueKind::U64).with_global());
  root.add_arg(Arg::option("mode", "MODE").with_choices(mode_choices).with_global().with_help("How"));
  cli::Command& paint = root.add_subcommand("paint");
  paint.add_arg(Arg::flag("tint").with_negation("no-color").with_help("Tint it"));
  cli::Command& list = root.add_subcommand("list");
  list.add_arg(Arg::flag("all").with_negation("no-all").with_global().with_help("Everything"));
  list.add_subcommand("name");
  return root;
}

std::vector<std::string> offered(const std::vector<std::string>& words, const std::string& current) {
  const cli::Command root = grammar();
  std::vector<std::string> out;
  for (const cli::Candidate& candidate : cli::complete(root, words, current).candidates) {
    out.push_back(candidate.word + " (" + candidate.description + ")");
  }
  return out;
}

TEST(CompletionShadowedNames, EachWordIsOfferedOnceForTheArgumentItStandsFor) {
  struct Case {
    std::vector<std::string> words;
    std::string current;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"tool"}, "--no-", {"--no-color (Colour the output)", "--no-all ()"}},
      {{"tool", "paint"}, "--no-", {"--no-color (Tint it)", "--no-all ()"}},
      {{"tool", "list"}, "--no-", {"--no-all (Everything)", "--no-color (Colour the output)"}},
      {{"tool", "list", "name"}, "--no-", {"--no-color (Colour the output)", "--no-all (Everything)"}},
      // A global's possible values, each with its own help, in their order.
      {{"tool", "list", "name", "--mode"}, "s", {"slow (Careful)", "safe ()"}},
      {{"tool", "paint"}, "--mode=", {"--mode=fast (Quick)", "--mode=slow (Careful)", "--mode=safe ()"}},
  };
  for (const Case& c : cases) EXPECT_EQ(offered(c.words, c.current), c.expected) << c.words.back();
}

}  // namespace
