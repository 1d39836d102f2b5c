// What complete() offers at the cursor, on the toy grammar: a table of
// command lines and their candidates, and a check against the parser that
// every offered word is read as what it was offered for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse/read/parse.hpp"
#include "cli/serve/completion/complete.hpp"
#include "toy_grammar.hpp"

namespace {

// "poll x --o" gives the words {"toy", "poll", "x"} and the current word "--o";
// a trailing blank makes the current word empty.
struct Line {
  std::vector<std::string> words;
  std::string current;
};

Line split(std::string_view line) {
  Line out{{"toy"}, {}};
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      out.words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  out.current = word;
  return out;
}

cli::Completion complete_line(const cli::Command& root, std::string_view line) {
  const Line split_line = split(line);
  return cli::complete(root, split_line.words, split_line.current);
}

std::string words_of(const cli::Completion& completion) {
  std::string out;
  for (const cli::Candidate& candidate : completion.candidates) out += (out.empty() ? "" : " ") + candidate.word;
  return out;
}

// The value part of an answer: "MODE", "FILE files after '--file='", or "" for none.
std::string value_of(const cli::Completion& completion) {
  if (!completion.value) return "";
  std::string out = completion.value->name;
  if (completion.value->is_path) out += " files after '" + completion.value->prefix + "'";
  if (!completion.value->partial.empty()) out += " from '" + completion.value->partial + "'";
  return out;
}

struct Case {
  std::string_view line;
  std::string_view candidates;  // in tree order
  std::string_view value;
};

constexpr Case cases[] = {
    // Subcommands: visible ones by prefix, then `help`; never hidden ones or aliases.
    {"", "poll echo send list live help", ""},
    {"l", "list live", ""},
    {"_", "", ""},
    {"de", "", ""},
    {"h", "help", ""},
    {"live ", "start stop help", ""},
    // Options of the level the words stand in; -V at the root only.
    {"-", "-v --verbose -h --help -V --version", ""},
    {"--", "--verbose --help --version", ""},
    {"-v -", "-h --help -V --version", ""},
    {"live -", "--dry-run -h --help", ""},
    {"poll x --", "--once --live --timeout --limit --message --file --help", ""},
    // Given ones are not offered again, by whatever spelling they came.
    {"poll x --once --", "--live --timeout --limit --message --file --help", ""},
    {"poll x -o --", "--live --timeout --limit --message --file --help", ""},
    {"poll x -om hi --", "--live --timeout --limit --file --help", ""},
    {"poll x --timeout=5 --t", "", ""},
    {"poll x --timeout 5 --t", "", ""},
    // Conflicts, declared on one side only, count both ways.
    {"list --offline --", "--here --help", ""},
    {"list --all -", "--here -h --help", ""},
    {"list -a -f", "", ""},
    {"list -a -h", "-h", ""},
    {"list -ah", "-ah", ""},
    {"list -f", "-f", ""},
    // Nothing else may come: an empty word lists the options.
    {"list ", "-a --all -f --offline --here -h --help", ""},
    // Values.
    {"poll ", "", "ID"},
    {"poll x ", "", "MODE"},
    {"poll x y ", "-o --once --live --timeout --limit -m --message --file -h --help", ""},
    {"poll x --timeout ", "", "MS"},
    {"poll x --timeout 1", "", "MS from '1'"},
    {"poll x --timeout -", "", "MS from '-'"},
    {"poll x --timeout=", "", "MS"},
    {"poll x --once=", "", ""},
    {"poll x -m", "-m", ""},
    {"poll x -mhe", "", "TEXT from 'he'"},
    {"poll x -om=he", "", "TEXT from 'he'"},
    {"poll x --file ", "", "FILE files after ''"},
    {"poll x --file no", "", "FILE files after '' from 'no'"},
    {"poll x --file=no", "", "FILE files after '--file=' from 'no'"},
    // After "--" and in a trailing list every word is a value.
    {"poll x -- ", "", "MODE"},
    {"poll x -- -", "", "MODE from '-'"},
    {"poll x -- y ", "", ""},
    {"echo ", "", "WORDS"},
    {"echo a -", "", "WORDS from '-'"},
    {"echo a --", "", "WORDS from '--'"},
    {"echo a --help ", "", "WORDS"},
    {"echo -", "-n --no-newline -h --help", "WORDS from '-'"},
    // A typed alias or hidden name is followed as the parser follows it.
    {"deliver ", "", "TARGET"},
    {"_sync ", "", "PEER"},
    {"_sync -", "-h --help", "PEER from '-'"},
    // help and its targets.
    {"help ", "poll echo send list live", ""},
    {"help live ", "start stop", ""},
    {"help live help ", "start stop", ""},
    {"help deliver ", "", ""},
    {"help -", "", ""},
    {"live help s", "start stop", ""},
    // A word the parse refuses, or one that ends it, ends the completion.
    {"bogus ", "", ""},
    {"poll --bogus ", "", ""},
    {"poll x --once --once ", "", ""},
    {"poll x --once=yes ", "", ""},
    {"poll --timeout --once ", "", ""},
    {"--help ", "", ""},
    {"-V ", "", ""},
    {"poll x y z ", "", ""},
    {"help bogus ", "", ""},
    {"live stop extra ", "", ""},
};

TEST(complete, answers_each_state_of_the_command_line) {
  const cli::Command root = toy::grammar();
  for (const Case& c : cases) {
    const cli::Completion completion = complete_line(root, c.line);
    EXPECT_EQ(words_of(completion), c.candidates) << "candidates for \"" << c.line << "\"";
    EXPECT_EQ(value_of(completion), c.value) << "value for \"" << c.line << "\"";
  }
}

TEST(complete, describes_candidates_and_the_expected_value) {
  const cli::Command root = toy::grammar();
  const cli::Completion subcommands = complete_line(root, "po");
  ASSERT_EQ(subcommands.candidates.size(), 1U);
  EXPECT_EQ(subcommands.candidates[0].description, "Wait for messages");

  const cli::Completion options = complete_line(root, "poll x --ti");
  ASSERT_EQ(options.candidates.size(), 1U);
  EXPECT_EQ(options.candidates[0].description, "[default: 500]") << "an option's help shows its default";

  const cli::Completion value = complete_line(root, "poll x ");
  ASSERT_TRUE(value.value.has_value());
  EXPECT_EQ(value.value->help, "[default: listen]");
}

// A group that takes at most one member: once one is given, the others are
// not offered, as the parse would refuse them; members of no such group are.
TEST(complete, leaves_out_the_other_members_of_an_at_most_one_group) {
  // [group-at-most-one]
  static constexpr std::array<std::string_view, 2> formats = {"json", "csv"};
  static constexpr std::array<cli::ArgGroup, 1> groups = {cli::ArgGroup::of("format", formats).with_multiple(false)};
  cli::Command root("out");
  root.add_arg(cli::Arg::flag("json"))
      .add_arg(cli::Arg::flag("csv"))
      .add_arg(cli::Arg::flag("quiet"))
      .borrow_groups(groups);
  // [group-at-most-one]
  EXPECT_EQ(words_of(cli::complete(root, std::vector<std::string>{"out"}, "--")), "--json --csv --quiet --help");
  EXPECT_EQ(words_of(cli::complete(root, std::vector<std::string>{"out", "--json"}, "--")), "--quiet --help");
  EXPECT_EQ(words_of(cli::complete(root, std::vector<std::string>{"out", "--quiet"}, "--")), "--json --csv --help");
  // What was not offered, the parse refuses.
  EXPECT_FALSE(cli::parse(root, std::vector<std::string>{"out", "--json", "--csv"}).has_value());
}

TEST(complete, a_program_name_alone_stands_at_the_root) {
  const cli::Command root = toy::grammar();
  EXPECT_EQ(words_of(cli::complete(root, std::vector<std::string>{}, "p")), "poll");
  EXPECT_EQ(words_of(cli::complete(root, std::vector<std::string>{"/usr/bin/toy"}, "p")), "poll");
}

// Every word offered, put in place of the current word, is read by the parser
// as what it was offered for: never as an unknown, repeated or conflicting
// argument, an unknown subcommand or a value a flag does not take.
bool refused(const std::vector<std::string>& args) {
  const cli::Result<cli::Matches, cli::Error> result = cli::parse(toy::grammar(), args);
  if (result) return false;
  switch (result.error().kind()) {
    case cli::ErrorKind::UnknownArgument:
    case cli::ErrorKind::UnknownSubcommand:
    case cli::ErrorKind::ArgumentConflict:
    case cli::ErrorKind::UnexpectedValue: return true;
    default: return false;
  }
}

constexpr std::array<std::string_view, 16> vocabulary = {"poll", "x",    "-o",    "--once", "--timeout", "5",
                                                         "-m",   "--",   "echo",  "list",   "-a",        "--offline",
                                                         "live", "help", "start", "deliver"};

TEST(complete, every_offered_word_is_read_as_offered) {
  const cli::Command root = toy::grammar();
  std::size_t lines = 0;
  std::size_t offered = 0;
  // Every line of up to three words over the vocabulary.
  std::vector<std::size_t> pick;
  for (std::size_t length = 0; length <= 3; ++length) {
    pick.assign(length, 0);
    while (true) {
      std::vector<std::string> args{"toy"};
      for (std::size_t i : pick) args.emplace_back(vocabulary[i]);
      if (!refused(args)) {
        ++lines;
        for (std::string_view current : {"", "-", "--", "l", "s", "p"}) {
          for (const cli::Candidate& candidate : cli::complete(root, args, current).candidates) {
            ++offered;
            std::vector<std::string> with = args;
            with.push_back(candidate.word);
            EXPECT_FALSE(refused(with)) << toy::shown(with) << " is refused, but '" << candidate.word
                                        << "' was offered after " << toy::shown(args);
          }
        }
      }
      std::size_t at = 0;
      while (at < length && ++pick[at] == vocabulary.size()) pick[at++] = 0;
      if (at == length) break;
    }
  }
  EXPECT_GT(lines, 100U);
  EXPECT_GT(offered, 1000U);
}

}  // namespace
