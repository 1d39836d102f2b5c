// Argument vectors far larger or stranger than a person types: every one
// must end in a complete record or a clear error, never a crash, a stack
// overflow or a lost word. How long they take is measured by the benchmarks.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/declare/command.hpp"
#include "cli/describe/error/error.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/command_records.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Args = std::vector<std::string>;
using ParseResult = cli::Result<vorn::Cli, cli::Error>;

// The record a vector must parse to, or a failure that shows what came back.
template <class Record>
const Record* command_of(const ParseResult& result) {
  if (!result) {
    ADD_FAILURE() << "expected a record, got " << result.error().debug_text();
    return nullptr;
  }
  if (!result->command) {
    ADD_FAILURE() << "expected a record, got a Cli without a command";
    return nullptr;
  }
  const Record* record = result->command->get_if<Record>();
  if (record == nullptr) {
    ADD_FAILURE() << "expected " << Record::info.variant << ", got " << vorn::debug_text(*result->command);
  }
  return record;
}

template <class Record>
const Record* live_command_of(const ParseResult& result) {
  const auto* live = command_of<vorn::top::Live>(result);
  if (live == nullptr) return nullptr;
  const Record* record = live->command.get_if<Record>();
  if (record == nullptr) {
    ADD_FAILURE() << "expected " << Record::info.variant << ", got " << vorn::debug_text(live->command);
  }
  return record;
}

// A clear error: of the expected kind, with a message and a rendered text,
// exiting with status 2.
void expect_error(const ParseResult& result, cli::ErrorKind kind) {
  ASSERT_FALSE(result.has_value()) << "expected " << cli::to_string(kind) << ", got a record";
  EXPECT_EQ(result.error().kind(), kind) << result.error().debug_text();
  EXPECT_FALSE(result.error().message().empty());
  EXPECT_GT(result.error().text().size(), result.error().message().size()) << "the error is not rendered";
  EXPECT_EQ(result.error().exit_status(), 2);
}

Args with_words(Args head, std::size_t count, const std::string& (*word)(std::size_t)) {
  head.reserve(head.size() + count);
  for (std::size_t n = 0; n < count; ++n) head.push_back(word(n));
  return head;
}

const std::string& numbered_word(std::size_t n) {
  thread_local std::string word;
  word = "w" + std::to_string(n);
  return word;
}

TEST(ParseScale, TrailingListOfAMillionWordsKeepsEveryWordInOrder) {
  constexpr std::size_t count = 1'000'000;
  const Args args = with_words({"vorn", "new-alarm", "a", "b"}, count, numbered_word);
  const ParseResult result = vorn::try_parse_cli(args);
  const auto* alarm = command_of<vorn::top::NewAlarm>(result);
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->self_id, "a");
  EXPECT_EQ(alarm->time_spec, "b");
  ASSERT_EQ(alarm->message.size(), count);
  for (std::size_t n = 0; n < count; ++n) {
    ASSERT_EQ(alarm->message[n], numbered_word(n)) << "at " << n;
  }
}

// 10 MiB of UTF-8 with one-, two- and three-byte characters.
std::string ten_mebibyte_word() {
  constexpr std::size_t size = 10U << 20U;
  const std::string unit = "a\xC3\xA9\xE6\xBC\xA2-";  // a é 漢 -
  std::string word;
  word.reserve(size);
  while (word.size() + unit.size() <= size) word += unit;
  word.append(size - word.size(), 'z');
  return word;
}

TEST(ParseScale, TenMebibyteWordArrivesWhole) {
  const std::string word = ten_mebibyte_word();
  {
    const ParseResult result = vorn::try_parse_cli(Args{"vorn", "live", "signoff", "x", "-m", word});
    const auto* signoff = live_command_of<vorn::live::Signoff>(result);
    ASSERT_NE(signoff, nullptr);
    EXPECT_TRUE(signoff->message == word);
  }
  {
    const ParseResult result = vorn::try_parse_cli(Args{"vorn", "live", "signoff", "x", "--message=" + word});
    const auto* signoff = live_command_of<vorn::live::Signoff>(result);
    ASSERT_NE(signoff, nullptr);
    EXPECT_TRUE(signoff->message == word);
  }
  {
    const ParseResult result = vorn::try_parse_cli(Args{"vorn", "new-alarm", "a", "b", word, "tail"});
    const auto* alarm = command_of<vorn::top::NewAlarm>(result);
    ASSERT_NE(alarm, nullptr);
    ASSERT_EQ(alarm->message.size(), 2U);
    EXPECT_TRUE(alarm->message[0] == word);
    EXPECT_EQ(alarm->message[1], "tail");
  }
}

const std::string& unknown_option(std::size_t n) {
  thread_local std::string word;
  word = "--no-such-option-" + std::to_string(n);
  return word;
}

TEST(ParseScale, HundredThousandUnknownOptionsNameTheFirst) {
  constexpr std::size_t count = 100'000;
  for (const Args& head : {Args{"vorn"}, Args{"vorn", "setup", "id"}, Args{"vorn", "live", "start", "x"}}) {
    SCOPED_TRACE(head.back());
    const ParseResult result = vorn::try_parse_cli(with_words(head, count, unknown_option));
    expect_error(result, cli::ErrorKind::UnknownArgument);
    if (result) continue;
    EXPECT_NE(result.error().message().find("'--no-such-option-0'"), std::string::npos) << result.error().message();
    EXPECT_EQ(result.error().text().find("--no-such-option-1"), std::string::npos) << "names more than the first";
  }
}

const std::string& end_of_options(std::size_t /*n*/) {
  static const std::string word = "--";
  return word;
}

TEST(ParseScale, HundredThousandDoubleDashesAfterTheFirstAreMessageWords) {
  constexpr std::size_t count = 100'000;
  const ParseResult result =
      vorn::try_parse_cli(with_words({"vorn", "live", "amend-signoff", "x"}, count, end_of_options));
  const auto* amend = live_command_of<vorn::live::AmendSignoff>(result);
  ASSERT_NE(amend, nullptr);
  EXPECT_EQ(amend->self_id, "x");
  // The first `--` ends the options; every later one is a word of the message.
  ASSERT_EQ(amend->message.size(), count - 1);
  for (std::size_t n = 0; n < amend->message.size(); ++n) ASSERT_EQ(amend->message[n], "--") << "at " << n;
}

// Help chains of 10^4 words end at the first word that names no command
// (a clear error naming a word of the chain) or show the help that the chain
// names; either way after one pass, without recursion.
TEST(ParseScale, DeepHelpChainsEndInAHelpTextOrAClearError) {
  constexpr std::size_t words = 10'000;
  struct Chain {
    Args cycle;  // repeated until the vector holds `words` words
    Args tail;
  };
  const std::vector<Chain> chains = {
      {{"help", "live"}, {}},
      {{"live", "help"}, {}},
      {{"help"}, {}},
      {{"help"}, {"live", "start"}},
  };
  for (const Chain& chain : chains) {
    Args args{"vorn"};
    while (args.size() <= words) args.insert(args.end(), chain.cycle.begin(), chain.cycle.end());
    args.insert(args.end(), chain.tail.begin(), chain.tail.end());
    SCOPED_TRACE(chain.cycle.front() + " " + chain.cycle.back() + " ... " + std::to_string(chain.tail.size()));
    const ParseResult result = vorn::try_parse_cli(args);
    ASSERT_FALSE(result.has_value()) << "a help chain gave a record";
    const cli::Error& error = result.error();
    ASSERT_FALSE(error.text().empty());
    if (error.kind() == cli::ErrorKind::DisplayHelp) {
      EXPECT_EQ(error.exit_status(), 0);
      continue;
    }
    expect_error(result, cli::ErrorKind::UnknownSubcommand);
    const std::string& message = error.message();
    EXPECT_TRUE(message.find("'help'") != std::string::npos || message.find("'live'") != std::string::npos) << message;
  }
}

// One place in the grammar that takes a word, and how to make a vector
// (valid apart from that word) with a given value in that place.
struct Slot {
  std::string description;
  const cli::Arg* arg;
  std::function<Args(const std::string&)> vector_with;
};

// A value the argument accepts.
std::string valid_value(const cli::Arg& arg) {
  switch (arg.kind) {
    case cli::ValueKind::U64:
    case cli::ValueKind::U32: return "1";
    case cli::ValueKind::Path: return "file";
    default: return "word";
  }
}

// Every text and path argument of every subcommand, each reached through a
// vector that fills the required positionals with valid words. Named
// arguments are spelled in each form the parser reads.
void text_slots(const cli::Command& command, const Args& path, std::vector<Slot>& slots) {
  for (const cli::Command& sub : command.subcommands()) {
    Args sub_path = path;
    sub_path.emplace_back(sub.name());
    text_slots(sub, sub_path, slots);
    std::string where;  // "live start"
    for (std::size_t w = 1; w < sub_path.size(); ++w) where += (w > 1 ? " " : "") + sub_path[w];

    std::vector<const cli::Arg*> positionals;
    for (const cli::Arg& arg : sub.args()) {
      if (arg.is_positional()) positionals.push_back(&arg);
    }
    // Valid words for the positionals before `upto`, and for all required ones.
    auto positional_words = [positionals](std::size_t upto) {
      Args words;
      for (std::size_t p = 0; p < positionals.size(); ++p) {
        if (p < upto || positionals[p]->required) words.push_back(valid_value(*positionals[p]));
      }
      return words;
    };
    for (std::size_t p = 0; p < positionals.size(); ++p) {
      const cli::Arg* arg = positionals[p];
      if (arg->kind != cli::ValueKind::Text && arg->kind != cli::ValueKind::Path) continue;
      slots.push_back({where + " " + std::string(arg->id), arg, [=](const std::string& value) {
                         Args args = sub_path;
                         Args words = positional_words(p + 1);
                         words[p] = value;
                         args.insert(args.end(), words.begin(), words.end());
                         return args;
                       }});
    }
    for (const cli::Arg& arg : sub.args()) {
      if (arg.is_positional() || (arg.kind != cli::ValueKind::Text && arg.kind != cli::ValueKind::Path)) continue;
      const Args required = positional_words(0);
      auto spelled = [&](const std::string& how, auto spell) {
        slots.push_back({std::string(where).append(" ").append(how), &arg, [=](const std::string& value) {
                           Args args = sub_path;
                           args.insert(args.end(), required.begin(), required.end());
                           for (std::string& word : spell(value)) args.push_back(std::move(word));
                           return args;
                         }});
      };
      const std::string long_name = "--" + std::string(arg.long_name);
      spelled(long_name + " VALUE", [long_name](const std::string& v) { return Args{long_name, v}; });
      spelled(long_name + "=VALUE",
              [long_name](const std::string& v) { return Args{std::string(long_name).append("=").append(v)}; });
      if (arg.short_name != '\0') {
        const std::string short_name = std::string("-") + arg.short_name;
        spelled(short_name + " VALUE", [short_name](const std::string& v) { return Args{short_name, v}; });
        spelled(short_name + "VALUE", [short_name](const std::string& v) { return Args{short_name + v}; });
      }
    }
  }
}

// Every path a record holds, walked through the records' field lists.
template <class Record>
void collect_paths(const Record& record, std::vector<std::string>& paths) {
  auto one = [&](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
      if (value) paths.push_back(cli::path_text(*value));
    } else if constexpr (vorn::Group<T>) {
      std::visit([&](const auto& inner) { collect_paths(inner, paths); }, value.value);
    }
  };
  std::apply([&](const auto&... field) { (one(record.*field.member), ...); }, Record::fields());
}

std::vector<std::string> paths_of(const vorn::Commands& command) {
  std::vector<std::string> paths;
  std::visit([&](const auto& record) { collect_paths(record, paths); }, command.value);
  return paths;
}

TEST(ParseBadInput, InvalidUtf8InEveryTextPositionIsRejectedAndPathsKeepTheirBytes) {
  const std::vector<std::string> invalid = {
      "\xFF",              // never a UTF-8 byte
      "a\x80z",            // a lone continuation byte
      "\xC0\xAF",          // an overlong '/'
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "ok\xE2\x82",        // cut off inside a character
  };
  const cli::Command root = vorn::build_root_command();
  std::vector<Slot> slots;
  text_slots(root, {"vorn"}, slots);
  std::size_t texts = 0;
  std::size_t paths = 0;
  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.description);
    const bool is_path = slot.arg->kind == cli::ValueKind::Path;
    (is_path ? paths : texts) += 1;
    // The vector is right for the grammar: with a valid word it parses.
    const ParseResult valid = vorn::try_parse_cli(slot.vector_with("v\xC3\xA9"));
    ASSERT_TRUE(valid.has_value()) << valid.error().debug_text();

    const std::string value_name(slot.arg->value_name);
    for (const std::string& bytes : invalid) {
      const ParseResult result = vorn::try_parse_cli(slot.vector_with(bytes));
      if (is_path) {
        ASSERT_TRUE(result.has_value()) << result.error().debug_text();
        ASSERT_TRUE(result->command.has_value());
        EXPECT_EQ(paths_of(*result->command), std::vector<std::string>{bytes});
        continue;
      }
      expect_error(result, cli::ErrorKind::InvalidUtf8);
      if (result) continue;
      EXPECT_NE(result.error().message().find(value_name), std::string::npos)
          << "does not name " << value_name << ": " << result.error().message();
      EXPECT_EQ(result.error().message().find(bytes), std::string::npos) << "shows the raw bytes";
    }
  }
  // The walk reached the grammar's text arguments and its path argument.
  EXPECT_GT(texts, 0U);
  EXPECT_GT(paths, 0U);
}

}  // namespace

namespace {

// A 10 MiB word where a subcommand is expected is refused at once, and the
// message quotes only its start.
TEST(ParseScale, TenMebibyteUnknownSubcommandGivesAShortError) {
  const std::string word = ten_mebibyte_word();
  const ParseResult result = vorn::try_parse_cli(Args{"vorn", word});
  expect_error(result, cli::ErrorKind::UnknownSubcommand);
  if (result) return;
  EXPECT_LT(result.error().text().size(), 1000U);
}

}  // namespace
