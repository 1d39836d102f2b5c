// Parse and completion against each other, over every command line of up to
// three words drawn from a vocabulary of words that are easy to misread
// ("-", "--", clusters, "=" forms, flags given values, `help`):
//
// - where the parse stops at one of the words (an error or display that no
//   further word changes), completion offers nothing;
// - where completion offers nothing, the parse has stopped, or stops at any
//   word that could come next;
// - every word offered, put after the words, is read as offered: the parse
//   does not stop at it with an error; so is a value where one is expected,
//   after the part of the word that the completion says comes before it.
//
// And the spellings of an option's value ("--name=v", "--name v", "-mv",
// "-m=v", "-m v") are read alike by both: the same matches or error, the
// same completion after them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/completion/complete.hpp"
#include "toy_grammar.hpp"

namespace {

using cli::Arg;
using Words = std::vector<std::string>;

// ag [-f|--flag] [-m|--name NAME] <COMMAND>          version 1.0
//   sub [-f|--flag] [-m|--name N (u32)] <P> [REST]...
cli::Command agreement_grammar() {
  cli::Command root("ag");
  root.with_version("1.0").with_subcommand_required();
  root.add_arg(Arg::flag("flag").with_short('f'));
  root.add_arg(Arg::option("name", "NAME").with_short('m'));
  cli::Command& sub = root.add_subcommand("sub");
  sub.with_about("A level with positionals");
  sub.add_arg(Arg::flag("flag").with_short('f'));
  sub.add_arg(Arg::option("name", "N").with_short('m').with_kind(cli::ValueKind::U32));
  sub.add_arg(Arg::positional("p", "P").with_required());
  sub.add_arg(Arg::positional("rest", "REST").with_trailing());
  return root;
}

constexpr std::array<std::string_view, 13> vocabulary = {
    "-", "--", "-m", "-mx", "-m=x", "-fm", "--name", "--name=", "--name=x=y", "--flag=x", "x", "sub", "help"};

// Words under the cursor to ask completion about; with "", "-" and "--" a
// level that takes anything offers something.
// "-3" is a value where a signed positional is next.
constexpr std::array<std::string_view, 8> probes = {"", "-", "--", "s", "--name=", "-m=", "-fm", "-3"};

// An outcome of the parse, compared whole: success, or the error's kind and text.
std::string outcome(const cli::Command& root, const Words& args) {
  const cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (result) return "ok";
  return std::string(cli::to_string(result.error().kind())) + ": " + result.error().text();
}

bool is_display(const cli::Command& root, const Words& args) {
  const cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  return !result && (result.error().kind() == cli::ErrorKind::DisplayHelp ||
                     result.error().kind() == cli::ErrorKind::DisplayVersion);
}

class Lines {
 public:
  Lines(const cli::Command& root, std::span<const std::string_view> words) : root_(root), vocabulary_(words) {}

  // The parse stops at one of the words: it fails, and no word of the
  // vocabulary put after them changes how.
  bool stopped(const Words& args) {
    if (auto known = stopped_.find(args); known != stopped_.end()) return known->second;
    const std::string alone = outcome(root_, args);
    bool stops = alone != "ok";
    for (std::size_t i = 0; stops && i < vocabulary_.size(); ++i) {
      Words longer = args;
      longer.emplace_back(vocabulary_[i]);
      stops = outcome(root_, longer) == alone;
    }
    stopped_.emplace(args, stops);
    return stops;
  }

  bool offers_nothing(const Words& args) const {
    for (std::string_view probe : probes) {
      const cli::Completion completion = cli::complete(root_, args, probe);
      if (!completion.candidates.empty() || completion.value) return false;
    }
    return true;
  }

  // Every word that may come next stops the parse there.
  bool nothing_may_follow(const Words& args) {
    for (std::string_view next : vocabulary_) {
      Words longer = args;
      longer.emplace_back(next);
      if (!stopped(longer)) return false;
    }
    return true;
  }

 private:
  const cli::Command& root_;
  std::span<const std::string_view> vocabulary_;
  std::map<Words, bool> stopped_;
};

// How many lines of each side the property met, and words it tried.
struct Met {
  std::size_t stopped_lines = 0;
  std::size_t open_lines = 0;
  std::size_t offered = 0;
};

// The property over every line of up to three words of `words` after the program name `root` has.
Met expect_read_alike(const cli::Command& root, std::span<const std::string_view> words) {
  Lines lines(root, words);
  Met met;
  std::vector<std::size_t> pick;
  for (std::size_t length = 0; length <= 3; ++length) {
    pick.assign(length, 0);
    while (true) {
      Words args{std::string(root.name())};
      for (std::size_t i : pick) args.emplace_back(words[i]);
      const bool stopped = lines.stopped(args);
      const bool nothing = lines.offers_nothing(args);
      if (stopped) {
        ++met.stopped_lines;
        EXPECT_TRUE(nothing) << "completion offers something after " << toy::shown(args)
                             << ", where the parse stops: " << outcome(root, args);
      } else {
        ++met.open_lines;
        EXPECT_TRUE(!nothing || lines.nothing_may_follow(args))
            << "completion offers nothing after " << toy::shown(args) << ", where the parse reads on";
        for (std::string_view probe : probes) {
          const cli::Completion completion = cli::complete(root, args, probe);
          std::vector<std::string> next;
          for (const cli::Candidate& candidate : completion.candidates) next.push_back(candidate.word);
          // "7" is a value of every kind in the grammars.
          if (completion.value) next.push_back(completion.value->prefix + "7");
          for (const std::string& word : next) {
            ++met.offered;
            Words with = args;
            with.push_back(word);
            EXPECT_TRUE(!lines.stopped(with) || is_display(root, with))
                << "'" << word << "' was offered for '" << probe << "' after " << toy::shown(args)
                << ", but the parse stops at it: " << outcome(root, with);
          }
        }
      }
      std::size_t at = 0;
      while (at < length && ++pick[at] == words.size()) pick[at++] = 0;
      if (at == length) break;
    }
  }
  return met;
}

TEST(read_agreement, parse_and_completion_read_every_short_line_alike) {
  const Met met = expect_read_alike(agreement_grammar(), vocabulary);
  // Both sides of the property are met often, or it would say little: most
  // lines stop early, since every line that starts with a refused word does.
  EXPECT_GT(met.stopped_lines, 1000U);
  EXPECT_GT(met.open_lines, 100U);
  EXPECT_GT(met.offered, 500U);
}

// sg [-2|--two (global)] <COMMAND>
//   at [-1|--once] <X (i32)> [Y (f64)] [NAME]
cli::Command signed_grammar() {
  cli::Command root("sg");
  root.with_subcommand_required();
  root.add_arg(Arg::flag("two").with_short('2').with_global());
  cli::Command& at = root.add_subcommand("at");
  at.with_about("A level with signed positionals");
  at.add_arg(Arg::flag("once").with_short('1'));
  at.add_arg(Arg::positional("x", "X").with_kind(cli::ValueKind::I32).with_required());
  at.add_arg(Arg::positional("y", "Y").with_kind(cli::ValueKind::F64));
  at.add_arg(Arg::positional("name", "NAME"));
  return root;
}

// Negative numbers where a signed positional is next, where a short option
// (-1 here, a global -2 above) takes the first character, and where the next
// positional is a text: completion reads each as the parse does.
constexpr std::array<std::string_view, 10> signed_vocabulary = {"-",    "--",  "-1", "-2", "-3",
                                                                "-2.5", "-.5", "-x", "7",  "at"};

TEST(read_agreement, negative_numbers_are_read_alike_by_parse_and_completion) {
  const Met met = expect_read_alike(signed_grammar(), signed_vocabulary);
  EXPECT_GT(met.stopped_lines, 100U);
  EXPECT_GT(met.open_lines, 30U);
  EXPECT_GT(met.offered, 100U);
}

// What the parse makes of a line: its matches in full, or the error's kind.
std::string read_as(const cli::Command& root, const Words& args) {
  cli::Result<cli::Matches, cli::Error> result = cli::parse(root, args);
  if (!result) return std::string(cli::to_string(result.error().kind()));
  return toy::describe(root, std::move(*result));
}

std::string offered_after(const cli::Command& root, const Words& args) {
  std::string out;
  for (std::string_view probe : probes) {
    const cli::Completion completion = cli::complete(root, args, probe);
    out += '[';
    for (const cli::Candidate& candidate : completion.candidates) out += candidate.word + ' ';
    if (completion.value)
      out += completion.value->name + '=' + completion.value->prefix + '|' + completion.value->partial;
    out += ']';
  }
  return out;
}

// The ways to give `value` to the option -m/--name, as one or two words.
std::vector<Words> spellings(const std::string& value) {
  std::vector<Words> out{{"--name=" + value}, {"--name", value}, {"-m=" + value}, {"-m", value}};
  // "-m=x" is "x", and "-m" alone takes the next word.
  if (!value.empty() && value.front() != '=') out.push_back({"-m" + value});
  return out;
}

// Runs `check` on each line made of a start, one spelling of a value and
// one word of the vocabulary or none, with the first spelling's line.
template <class Check>
void for_each_spelling(Check check) {
  // Text at the root, a number under `sub`; "7" is a value of both.
  const std::vector<Words> before = {{"ag"}, {"ag", "sub", "x"}};
  for (const std::string value : {"7", "x", "x=y", "=x", "-", ""}) {
    const std::vector<Words> ways = spellings(value);
    for (const Words& start : before) {
      for (std::size_t tail = 0; tail <= vocabulary.size(); ++tail) {
        std::vector<Words> lines;
        for (const Words& way : ways) {
          Words args = start;
          args.insert(args.end(), way.begin(), way.end());
          if (tail < vocabulary.size()) args.emplace_back(vocabulary[tail]);
          lines.push_back(std::move(args));
        }
        for (std::size_t i = 1; i < lines.size(); ++i) check(lines[i], lines[0]);
      }
    }
  }
}

TEST(read_agreement, every_spelling_of_a_value_is_parsed_alike) {
  const cli::Command root = agreement_grammar();
  for_each_spelling([&](const Words& args, const Words& first) {
    EXPECT_EQ(read_as(root, args), read_as(root, first)) << toy::shown(args) << " against " << toy::shown(first);
  });
}

TEST(read_agreement, completion_after_every_spelling_of_a_value_is_alike) {
  const cli::Command root = agreement_grammar();
  for_each_spelling([&](const Words& args, const Words& first) {
    EXPECT_EQ(offered_after(root, args), offered_after(root, first))
        << "after " << toy::shown(args) << " against " << toy::shown(first);
  });
}

}  // namespace
