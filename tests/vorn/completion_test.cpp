// Completion on the vorn tree: the states a user meets, with the expected
// candidates taken from the tree where they are lists of names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/declare/built_in_entries.hpp"
#include "cli/serve/completion/complete.hpp"
#include "vorn/grammar/root_command.hpp"

namespace {

// "poll x --o": the words before the cursor and the word under it; a trailing
// blank makes that word empty.
cli::Completion complete(std::string_view line) {
  // The program name leads the list, as it does in an argument vector, so "live " reaches the
  // engine as {"vorn", "live"} with an empty word under the cursor.
  std::vector<std::string> words{"vorn"};
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      // The exchange moves the finished word out and leaves `word` empty for the next one. Two
      // blanks in a row would push an empty argument, so the lines here separate words with a
      // single blank.
      words.push_back(std::exchange(word, {}));
    } else {
      word += c;
    }
  }
  // Built on the first call and shared by the later ones, so a table of lines does not build the
  // tree again for each.
  static const cli::Command root = vorn::build_root_command();
  return cli::complete(root, words, word);
}

// Keeps the order of the candidates, so the comparisons below pin the order as well as the set.
std::vector<std::string> words_of(const cli::Completion& completion) {
  std::vector<std::string> out;
  for (const cli::Candidate& candidate : completion.candidates) out.push_back(candidate.word);
  return out;
}

// The visible subcommands of `command` that start with `prefix`, in tree order.
std::vector<std::string> visible(const cli::Command& command, std::string_view prefix = "") {
  std::vector<std::string> names;
  for (const cli::Command& sub : command.subcommands()) {
    if (!sub.is_hidden() && sub.name().starts_with(prefix)) names.emplace_back(sub.name());
  }
  return names;
}

// "--name" of every named argument of `command`, then --help.
std::vector<std::string> long_options(const cli::Command& command) {
  std::vector<std::string> names;
  for (const cli::Arg& arg : command.args()) {
    // Arguments without a long name, such as positionals, are skipped.
    if (!arg.long_name.empty()) names.push_back("--" + std::string(arg.long_name));
  }
  names.emplace_back("--help");
  return names;
}

// A name that is not in the list leaves it unchanged.
std::vector<std::string> without(std::vector<std::string> names, std::string_view name) {
  std::erase(names, std::string(name));
  return names;
}

class VornCompletion : public ::testing::Test {
 protected:
  // A tree apart from the one inside complete(): expectations compare names, never addresses.
  const cli::Command root = vorn::build_root_command();
  // `name` must be a direct subcommand of the root, as the result is dereferenced unchecked.
  const cli::Command& sub(std::string_view name) const { return *root.find_subcommand(name); }
};

TEST_F(VornCompletion, offers_visible_subcommands_by_level) {
  std::vector<std::string> top = visible(root);
  // The built-in help entry is not among the tree's own subcommands, so it is added by hand, last.
  top.emplace_back(cli::built_in::help_subcommand);
  EXPECT_EQ(words_of(complete("")), top);
  EXPECT_EQ(words_of(complete("li")), visible(root, "li"));
  // Spelt out because the line above would also hold if both sides were empty. It shows tree order
  // too: "list-working" comes after "live", not in alphabetical order.
  EXPECT_EQ(words_of(complete("li")), (std::vector<std::string>{"list", "live", "list-working"}));
  std::vector<std::string> live = visible(sub("live"));
  live.emplace_back(cli::built_in::help_subcommand);
  EXPECT_EQ(words_of(complete("live ")), live);
  // After help the candidates are the topics alone, without a further help entry.
  EXPECT_EQ(words_of(complete("help ")), visible(root));
  EXPECT_EQ(words_of(complete("help live ")), visible(sub("live")));
}

TEST_F(VornCompletion, never_offers_hidden_names_or_aliases_but_follows_them) {
  for (const cli::Command& command : root.subcommands()) {
    if (command.is_hidden()) {
      // Two characters of the hidden name itself, so a prefix mismatch cannot be what keeps it out
      // of the candidates.
      const std::string prefix(command.name().substr(0, 2));
      for (const std::string& word : words_of(complete(prefix))) EXPECT_NE(word, command.name());
    }
    for (std::string_view alias : command.aliases()) {
      const std::vector<std::string> offered = words_of(complete(alias.substr(0, 2)));
      EXPECT_EQ(std::ranges::find(offered, alias), offered.end()) << alias;
      // A typed alias leads to its command's options.
      EXPECT_EQ(words_of(complete(std::string(alias) + " --")), long_options(command)) << alias;
    }
  }
  EXPECT_EQ(words_of(complete("deliver --re")), (std::vector<std::string>{"--reply-to"}));
}

TEST_F(VornCompletion, offers_the_options_not_yet_given_and_not_in_conflict) {
  EXPECT_EQ(words_of(complete("poll myid --")), long_options(sub("poll")));
  EXPECT_TRUE(words_of(complete("poll x --once --o")).empty()) << "--once is given already";
  EXPECT_EQ(words_of(complete("poll x --once --")), without(long_options(sub("poll")), "--once"));
  // --offline and --all exclude each other: giving either removes both, the one as already given,
  // the other as in conflict. The next line checks the reverse direction.
  EXPECT_EQ(words_of(complete("list --offline --")), without(without(long_options(sub("list")), "--offline"), "--all"));
  EXPECT_EQ(words_of(complete("list --all --")), without(without(long_options(sub("list")), "--offline"), "--all"));
  // A single dash offers short and long forms, each short one before its long one; "--" offers
  // long forms only. The version pair appears at the root and not under live.
  EXPECT_EQ(words_of(complete("-")), (std::vector<std::string>{"-h", "--help", "-V", "--version"}));
  EXPECT_EQ(words_of(complete("live -")), (std::vector<std::string>{"-h", "--help"}));
}

TEST_F(VornCompletion, names_the_value_where_words_are_values) {
  struct Case {
    std::string_view line;
    std::string_view value;
    bool files;
  };
  // In "poll x " the x fills the first positional, so MODE is next. In "poll myid -- --" the first
  // "--" ends the options, so the second is the start of a MODE value.
  const Case cases[] = {
      {"poll x ", "MODE", false},
      {"poll --timeout ", "TIMEOUT", false},
      // A trailing list takes every later word, options and --help included.
      {"live amend-signoff x note --", "MESSAGE", false},
      {"live amend-signoff x note -- --", "MESSAGE", false},
      {"new-alarm a b c --message-file ", "MESSAGE", false},
      {"poll myid -- --", "MODE", false},
      // Only a path value completes file names.
      {"new-alarm --message-file ", "MESSAGE_FILE", true},
      {"new-alarm me 10m --message-file o", "MESSAGE_FILE", true},
  };
  for (const Case& c : cases) {
    const cli::Completion completion = complete(c.line);
    EXPECT_TRUE(completion.candidates.empty()) << c.line;
    // Asserted, not expected, because the checks after it dereference the value.
    ASSERT_TRUE(completion.value.has_value()) << c.line;
    EXPECT_EQ(completion.value->name, c.value) << c.line;
    EXPECT_EQ(completion.value->is_path, c.files) << c.line;
  }
  const cli::Completion attached = complete("new-alarm --message-file=in");
  ASSERT_TRUE(attached.value.has_value());
  // An attached value is split after the '=': `prefix` holds the part already fixed and `partial`
  // the part being completed, here "in".
  EXPECT_EQ(attached.value->prefix, "--message-file=");
  EXPECT_EQ(attached.value->partial, "in");
  EXPECT_FALSE(complete("poll myid mode ").value.has_value()) << "no third positional";
}

TEST_F(VornCompletion, words_no_command_takes_end_the_completion) {
  // Each line ends in a blank, so the last word is finished and lies before the cursor: an unknown
  // name at each level, an unknown option, or a --help or --version after which nothing more is
  // offered.
  for (std::string_view line : {"bogus ", "live bogus ", "help bogus ", "poll --help ", "--version ", "poll x -Z "}) {
    const cli::Completion completion = complete(line);
    EXPECT_TRUE(completion.candidates.empty()) << line;
    EXPECT_FALSE(completion.value.has_value()) << line;
  }
}

}  // namespace
