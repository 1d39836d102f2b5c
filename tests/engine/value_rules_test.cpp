// The value rules on a grammar of their own (value_grammar.hpp): per rule, a
// table of command lines that succeed with the values they give and of lines
// that fail with their whole message; custom values read back as their type;
// a tool's own error placed at its subcommand; completion of possible values;
// the definition checks of the rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/outcome_table.hpp"
#include "cli/base/json/json_reader.hpp"
#include "cli/base/json/json_writer.hpp"
#include "cli/base/text/shortest_decimal.hpp"
#include "cli/describe/error/catalogue.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/parse/values/parse_value.hpp"
#include "cli/serve/completion/complete.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "toy_grammar.hpp"
#include "value_grammar.hpp"

namespace {

using cli::Arg;
using cli::ValueKind;

// Puts the program's name in front, because the parse reads a whole argument vector:
// net_argv({"get", "u"}) gives net, get, u. An empty list leaves the program's name alone.
std::vector<std::string> net_argv(std::initializer_list<std::string> words) {
  std::vector<std::string> args{"net"};
  args.insert(args.end(), words);
  return args;
}

// The matches as toy::describe writes them, or the error's kind, message and tip.
std::string net_outcome(const std::vector<std::string>& args) {
  // The same tree serves the parse and the description, so argument names and values are read
  // against the definitions that made them. A refusal returns early, so the result is dereferenced
  // only when it holds matches.
  const cli::Command root = net::grammar();
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, args);
  if (!parsed) return test_support::error_outcome(parsed.error());
  return toy::describe(root, root.name(), std::move(*parsed));
}

// `net get u` with the given replacements of the defaults' text.
std::string get_with(std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
  // The base text is the outcome of a line that gives only the URL, so the defaults 3, 30 and GET
  // already stand in it. A table row names just what its line changes: {"retries=3", "retries=0"}
  // for `-r 0`. A changed default in the grammar has to be changed here as well.
  return test_support::replaced(
      "net{level=none} > get{url=\"u\" retries=3 timeout=30 method=\"GET\" format=none message=none limit=none}",
      replacements);
}

// The bind address reads `custom` here even for lines without --bind, so these tables cannot tell
// one address from another or from none. The CustomValues tests read the value back as its type
// for that.
std::string serve_with(std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
  return test_support::replaced(
      "net{level=none} > serve{mode=none port=8080 bind=custom offset=none scale=none id=none}", replacements);
}

// Values are compared after conversion, not as typed: `+10` comes back as 10, `1e3` as 1000, `5.`
// as 5 and the integer `-0` as 0. The offsets are the two ends of a 64-bit signed integer. --level
// belongs to the root, so it stands before the subcommand.
TEST(SignedAndFloatingKinds, LinesThatSucceed) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u"}), get_with({})},
          {net_argv({"get", "u", "-r", "0"}), get_with({{"retries=3", "retries=0"}})},
          {net_argv({"get", "u", "--retries=+10"}), get_with({{"retries=3", "retries=10"}})},
          {net_argv({"get", "u", "-t", "2.5"}), get_with({{"timeout=30", "timeout=2.5"}})},
          {net_argv({"get", "u", "-t", "1e3"}), get_with({{"timeout=30", "timeout=1000"}})},
          {net_argv({"get", "u", "-t", ".5"}), get_with({{"timeout=30", "timeout=0.5"}})},
          {net_argv({"get", "u", "-t5."}), get_with({{"timeout=30", "timeout=5"}})},
          {net_argv({"--level", "-5", "get", "u"}), get_with({{"level=none", "level=-5"}})},
          {net_argv({"-l", "-0", "get", "u"}), get_with({{"level=none", "level=0"}})},
          {net_argv({"serve", "--offset", "-9223372036854775808"}),
           serve_with({{"offset=none", "offset=-9223372036854775808"}})},
          {net_argv({"serve", "--offset", "9223372036854775807"}),
           serve_with({{"offset=none", "offset=9223372036854775807"}})},
          {net_argv({"serve", "--scale", "-1"}), serve_with({{"scale=none", "scale=-1"}})},
          {net_argv({"serve", "--scale=1e0"}), serve_with({{"scale=none", "scale=1"}})},
          {net_argv({"serve", "--scale", "-.25"}), serve_with({{"scale=none", "scale=-0.25"}})},
          {net_argv({"serve", "--scale", "-2.5e-1"}), serve_with({{"scale=none", "scale=-0.25"}})},
      },
      net_outcome);
}

// The limits of the kind are checked before the declared range: 99999999999 for --level reports
// 2147483647, not the range's 5, and 1e400 for --scale reports the largest double, not 1. A word
// that is not shaped like a number, such as `--5` or `-inf`, is not taken as a value at all, so it
// ends as a missing value rather than a bad one. 1e-400 is refused instead of being rounded to
// zero.
TEST(SignedAndFloatingKinds, LinesThatFail) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u", "-r", "2.5"}),
           "InvalidValue: invalid value '2.5' for '--retries <N>': expected a whole number in decimal digits"},
          {net_argv({"get", "u", "-r", "--5"}),
           "InvalidValue: a value is required for '--retries <N>' but none was supplied"},
          {net_argv({"-l", "99999999999", "get", "u"}),
           "InvalidValue: invalid value '99999999999' for '--level <N>': the number is too large (at most 2147483647)"},
          {net_argv({"-l", "-2147483649", "get", "u"}),
           "InvalidValue: invalid value '-2147483649' for '--level <N>': the number is too small (at least "
           "-2147483648)"},
          {net_argv({"serve", "--offset", "9223372036854775808"}),
           "InvalidValue: invalid value '9223372036854775808' for '--offset <N>': the number is too large (at most "
           "9223372036854775807)"},
          {net_argv({"get", "u", "-t", "nan"}),
           "InvalidValue: invalid value 'nan' for '--timeout <SECONDS>': the number must be finite"},
          {net_argv({"get", "u", "--timeout=-Infinity"}),
           "InvalidValue: invalid value '-Infinity' for '--timeout <SECONDS>': the number must be finite"},
          // Not shaped like a number, so not taken as the value.
          {net_argv({"get", "u", "-t", "-inf"}),
           "InvalidValue: a value is required for '--timeout <SECONDS>' but none was supplied"},
          {net_argv({"serve", "--scale", "1e400"}),
           "InvalidValue: invalid value '1e400' for '--scale <F>': the number is too large (at most "
           "1.7976931348623157e+308)"},
          {net_argv({"serve", "--scale", "-1e400"}),
           "InvalidValue: invalid value '-1e400' for '--scale <F>': the number is too small (at least "
           "-1.7976931348623157e+308)"},
          {net_argv({"serve", "--scale", "1e-400"}),
           "InvalidValue: invalid value '1e-400' for '--scale <F>': the number is too close to zero to be told apart "
           "from it"},
          {net_argv({"serve", "--scale", "0x1p3"}),
           "InvalidValue: invalid value '0x1p3' for '--scale <F>': expected a number in decimal notation, such as 2.5 "
           "or -1e3"},
          {net_argv({"serve", "--scale", "1e"}),
           "InvalidValue: invalid value '1e' for '--scale <F>': expected a number in decimal notation, such as 2.5 or "
           "-1e3"},
          {net_argv({"serve", "--scale", " 1"}),
           "InvalidValue: invalid value ' 1' for '--scale <F>': expected a number in decimal notation, such as 2.5 or "
           "-1e3"},
          {net_argv({"serve", "--scale="}),
           "InvalidValue: invalid value '' for '--scale <F>': expected a number in decimal notation, such as 2.5 or "
           "-1e3"},
      },
      net_outcome);
}

// Both ends of a range belong to it, for whole numbers and for floating-point ones. --id declares
// only a maximum, so 0 passes on the strength of its unsigned kind.
TEST(Ranges, LinesThatSucceedAtEitherEnd) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u", "-r", "10"}), get_with({{"retries=3", "retries=10"}})},
          {net_argv({"get", "u", "-t", "0.5"}), get_with({{"timeout=30", "timeout=0.5"}})},
          {net_argv({"--level=5", "get", "u"}), get_with({{"level=none", "level=5"}})},
          {net_argv({"serve", "-p", "1"}), serve_with({{"port=8080", "port=1"}})},
          {net_argv({"serve", "-p", "65535"}), serve_with({{"port=8080", "port=65535"}})},
          {net_argv({"serve", "--id", "1000"}), serve_with({{"id=none", "id=1000"}})},
          {net_argv({"serve", "--id", "0"}), serve_with({{"id=none", "id=0"}})},
      },
      net_outcome);
}

// Each number here fits its kind, so the message names the declared bound. 18446744073709551615 is
// the largest 64-bit unsigned value and still reports 1000. `-r -1` reaches the range check
// because a signed option takes a negative number as its value.
TEST(Ranges, LinesThatFailPastEitherEnd) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u", "-r", "11"}),
           "InvalidValue: invalid value '11' for '--retries <N>': the number is too large (at most 10)"},
          {net_argv({"get", "u", "-r", "-1"}),
           "InvalidValue: invalid value '-1' for '--retries <N>': the number is too small (at least 0)"},
          {net_argv({"get", "u", "-t", "0.49"}),
           "InvalidValue: invalid value '0.49' for '--timeout <SECONDS>': the number is too small (at least 0.5)"},
          {net_argv({"-l", "-6", "get", "u"}),
           "InvalidValue: invalid value '-6' for '--level <N>': the number is too small (at least -5)"},
          {net_argv({"serve", "-p", "0"}),
           "InvalidValue: invalid value '0' for '--port <PORT>': the number is too small (at least 1)"},
          {net_argv({"serve", "--port=65536"}),
           "InvalidValue: invalid value '65536' for '--port <PORT>': the number is too large (at most 65535)"},
          {net_argv({"serve", "--id", "18446744073709551615"}),
           "InvalidValue: invalid value '18446744073709551615' for '--id <N>': the number is too large (at most 1000)"},
          {net_argv({"serve", "--scale", "1.0000001"}),
           "InvalidValue: invalid value '1.0000001' for '--scale <F>': the number is too large (at most 1)"},
      },
      net_outcome);
}

// A possible value is accepted in the separate, the `=` and the attached short form, and a value
// without a help line, such as csv, counts like the others. Matches are text, hence the quotes in
// the expected outcome.
TEST(Choices, LinesThatSucceed) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u", "-X", "HEAD"}), get_with({{"method=\"GET\"", "method=\"HEAD\""}})},
          {net_argv({"get", "u", "--method=DELETE"}), get_with({{"method=\"GET\"", "method=\"DELETE\""}})},
          {net_argv({"get", "u", "-XPUT"}), get_with({{"method=\"GET\"", "method=\"PUT\""}})},
          {net_argv({"get", "u", "--format", "csv"}), get_with({{"format=none", "format=\"csv\""}})},
          {net_argv({"serve", "safe"}), serve_with({{"mode=none", "mode=\"safe\""}})},
      },
      net_outcome);
}

// Matching is by case, so `get` is not GET, and it earns no tip either. Closeness decides the tip:
// DELTE lacks one letter of DELETE and gets one, and so does jsno with two letters swapped, while
// the same kind of swap in the shorter GTE does not. An empty value after `=` is still a value and
// is refused as one. A positional is named by its placeholder, '[MODE]'.
TEST(Choices, LinesThatFailWithTheClosestValueAsTip) {
  test_support::expect_outcomes(
      {
          {net_argv({"get", "u", "-X", "DELTE"}),
           "InvalidValue: invalid value 'DELTE' for '--method <METHOD>': expected one of GET, HEAD, POST, PUT, DELETE "
           "(tip: a similar value exists: 'DELETE')"},
          {net_argv({"get", "u", "-X", "GTE"}),
           "InvalidValue: invalid value 'GTE' for '--method <METHOD>': expected one of GET, HEAD, POST, PUT, DELETE"},
          {net_argv({"get", "u", "-X", "get"}),
           "InvalidValue: invalid value 'get' for '--method <METHOD>': expected one of GET, HEAD, POST, PUT, DELETE"},
          {net_argv({"get", "u", "--format", "jsno"}),
           "InvalidValue: invalid value 'jsno' for '--format <FORMAT>': expected one of json, text, csv (tip: a "
           "similar value exists: 'json')"},
          {net_argv({"get", "u", "--format="}),
           "InvalidValue: invalid value '' for '--format <FORMAT>': expected one of json, text, csv"},
          {net_argv({"serve", "saef"}),
           "InvalidValue: invalid value 'saef' for '[MODE]': expected one of fast, safe (tip: a similar value exists: "
           "'safe')"},
          {net_argv({"serve", "slow"}), "InvalidValue: invalid value 'slow' for '[MODE]': expected one of fast, safe"},
      },
      net_outcome);
}

// The address is declared on serve, so it has to be taken from the subcommand's matches, not from
// the root's. Without --bind the read gives an empty optional, as the option has no default.
TEST(CustomValues, LinesThatSucceedReadBackAsTheToolsType) {
  const cli::Command root = net::grammar();
  struct Read {
    std::vector<std::string> args;
    std::optional<net::Ipv4> bind;
  };
  const std::vector<Read> reads = {
      {net_argv({"serve", "--bind", "10.0.0.1"}), net::Ipv4{{10, 0, 0, 1}}},
      {net_argv({"serve", "--bind=255.255.255.0"}), net::Ipv4{{255, 255, 255, 0}}},
      {net_argv({"serve"}), std::nullopt},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(toy::shown(read.args));
    cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, read.args);
    // These assertions leave the test before an empty result is dereferenced. GoogleTest evaluates
    // the streamed message only on failure, so error() is not called on a successful parse.
    ASSERT_TRUE(parsed.has_value()) << parsed.error().debug_text();
    std::optional<cli::SubcommandMatch> serve = parsed->take_subcommand();
    ASSERT_TRUE(serve.has_value());
    EXPECT_EQ(serve->matches.take_one<net::Ipv4>("bind"), read.bind);
  }
}

TEST(CustomValues, LinesThatFail) {
  test_support::expect_outcomes(
      {
          {net_argv({"serve", "--bind", "10.0.0"}),
           "InvalidValue: invalid value '10.0.0' for '--bind <ADDR>': expected an IPv4 address such as 10.0.0.1"},
          {net_argv({"serve", "--bind", "10.0.0.256"}),
           "InvalidValue: invalid value '10.0.0.256' for '--bind <ADDR>': expected an IPv4 address such as 10.0.0.1"},
          {net_argv({"serve", "--bind", "10.0.0.1.2"}),
           "InvalidValue: invalid value '10.0.0.1.2' for '--bind <ADDR>': expected an IPv4 address such as 10.0.0.1"},
      },
      net_outcome);
}

// Reads the bind address of `net serve --bind 1.2.3.4` as another type than its parse function makes.
void read_bind_as_another_type() {
  // The line is valid, so the parse and the subcommand are used without checks: the one thing
  // meant to stop the process is the read as std::vector<int> where the parse function makes an
  // Ipv4.
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(net::grammar(), net_argv({"serve", "--bind", "1.2.3.4"}));
  std::optional<cli::SubcommandMatch> serve = parsed->take_subcommand();
  (void)serve->matches.take_one<std::vector<int>>("bind");
}

// GoogleTest runs suites whose names end in DeathTest before the others. The statement runs in a
// child process that has to die, and the text is a pattern searched for in what the child writes
// to standard error, so this process goes on.
TEST(CustomValuesDeathTest, ReadingAnotherTypeIsAProgrammingError) {
  EXPECT_DEATH(read_bind_as_another_type(),
               "argument 'bind': definition and access disagree: its parse function makes another type");
}

// The refusal of a custom value carries the usage of the command that declares it.
TEST(CustomValues, RefusalShowsTheUsageOfItsCommand) {
  const cli::Result<cli::Matches, cli::Error> parsed =
      cli::parse(net::grammar(), net_argv({"serve", "--bind", "localhost"}));
  ASSERT_FALSE(parsed.has_value());
  // text() is the whole page with its usage line and closing hint, where the tables above compare
  // only kind, message and tip. The usage names `net serve` although the parse was handed the
  // root.
  EXPECT_EQ(parsed.error().text(),
            "error: invalid value 'localhost' for '--bind <ADDR>': expected an IPv4 address such as 10.0.0.1\n\n"
            "Usage: net serve [OPTIONS] [MODE]\n\nFor more information, try '--help'.\n");
}

// A tool's own check after the parse, placed at the subcommand it concerns.
TEST(PlaceAt, ShowsTheUsageOfTheNamedSubcommand) {
  // The grammar itself accepts port 80, which lies within 1 to 65535. The refusal stands for
  // something only the tool can find out later, when the error has to be built by hand and then
  // given its program name and usage.
  const cli::Command root = net::grammar();
  const std::vector<std::string> args = net_argv({"serve", "--port", "80"});
  cli::Error error = cli::errors::invalid_value("80", "--port <PORT>", "the port is taken");
  const std::string_view path[] = {"serve"};
  cli::place_at(error, root, args, path);
  EXPECT_EQ(error.program(), "net");
  EXPECT_EQ(error.text(),
            "error: invalid value '80' for '--port <PORT>': the port is taken\n\nUsage: net serve [OPTIONS] [MODE]\n\n"
            "For more information, try '--help'.\n");

  // An empty path leaves the error at the root. The two expected usages differ by definition: the
  // root demands a subcommand and shows <COMMAND>, while serve has an optional positional and
  // shows [MODE].
  cli::Error at_root = cli::errors::missing_subcommand();
  cli::place_at(at_root, root, args, {});
  EXPECT_EQ(at_root.usage()->words, (std::vector<std::string>{"net", "[OPTIONS]", "<COMMAND>"}));
  // A name the tree does not hold stops the walk where it is.
  cli::Error unknown = cli::errors::missing_subcommand();
  // The first step finds serve and the second finds nothing below it, so the usage is that of
  // serve, the deepest command reached, and not that of the root.
  const std::string_view wrong[] = {"serve", "nothing"};
  cli::place_at(unknown, root, args, wrong);
  EXPECT_EQ(unknown.usage()->words, (std::vector<std::string>{"net", "serve", "[OPTIONS]", "[MODE]"}));
}

// `-p -3`: after a signed or floating option a negative number is its value;
// after any other option the word is read as before.
TEST(NegativeNumbers, AreValuesOfSignedOptionsOnly) {
  // The shape of the word and the kind of the option decide together. `-2.5` looks like a number,
  // so --offset takes it and its whole-number kind then refuses it; `-5x` does not, so the value
  // counts as missing. The tip to attach the value appears for the text option, where `-m=-3` does
  // parse, and not for the unsigned --limit. The `=` after a short name is a separator and not
  // part of the value.
  test_support::expect_outcomes(
      {
          {net_argv({"-l", "-3", "get", "u"}), get_with({{"level=none", "level=-3"}})},
          {net_argv({"-l=-3", "get", "u"}), get_with({{"level=none", "level=-3"}})},
          {net_argv({"-l-3", "get", "u"}), get_with({{"level=none", "level=-3"}})},
          {net_argv({"serve", "--offset", "-5"}), serve_with({{"offset=none", "offset=-5"}})},
          {net_argv({"serve", "--scale", "-1e-1"}), serve_with({{"scale=none", "scale=-0.1"}})},
          // A signed option refuses a negative fraction as its kind does, not as a missing value.
          {net_argv({"serve", "--offset", "-2.5"}),
           "InvalidValue: invalid value '-2.5' for '--offset <N>': expected a whole number in decimal digits"},
          // Not a number: an option, as before.
          {net_argv({"serve", "--offset", "-p"}),
           "InvalidValue: a value is required for '--offset <N>' but none was supplied"},
          {net_argv({"serve", "--offset", "-5x"}),
           "InvalidValue: a value is required for '--offset <N>' but none was supplied"},
          // Text and unsigned options: unchanged.
          {net_argv({"get", "u", "-m", "-3"}),
           "InvalidValue: a value is required for '--message <TEXT>' but none was supplied (tip: to pass '-3' as its "
           "value, use '-m=-3')"},
          {net_argv({"get", "u", "-m=-3"}), get_with({{"message=none", "message=\"-3\""}})},
          {net_argv({"get", "u", "--limit", "-3"}),
           "InvalidValue: a value is required for '--limit <N>' but none was supplied"},
          // Where no option takes it, "-3" is still an unknown argument.
          {net_argv({"get", "u", "-3"}), "UnknownArgument: unexpected argument '-3' found"},
      },
      net_outcome);
}

// parse_value needs only the argument's definition, no command around it. std::get throws when the
// variant holds another type, so these lines also check that I32 gives a 32-bit integer and I64 a
// 64-bit one.
TEST(ParseValue, SignedKindLimits) {
  const Arg i32 = Arg::option("n", "N").with_kind(ValueKind::I32);
  const Arg i64 = Arg::option("n", "N").with_kind(ValueKind::I64);
  EXPECT_EQ(std::get<std::int32_t>(*cli::parse_value(i32, "-2147483648")), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(std::get<std::int32_t>(*cli::parse_value(i32, "2147483647")), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(std::get<std::int64_t>(*cli::parse_value(i64, "-9223372036854775808")),
            std::numeric_limits<std::int64_t>::min());
  // Leading zeros do not switch to octal, and a single plus sign is allowed.
  EXPECT_EQ(std::get<std::int64_t>(*cli::parse_value(i64, "+007")), 7);
  // No digits, a second sign, a separator, a trailing space, a hexadecimal prefix and a digit
  // outside ASCII: the whole word has to be an optional sign and decimal digits.
  for (std::string_view word : {"", "-", "+", "+-1", "1_000", "1 ", "0x10", "١"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(cli::parse_value(i32, word).has_value());
  }
}

TEST(ParseValue, FloatingPointKeepsExactDecimalsAndRefusesTheRest) {
  const Arg f64 = Arg::option("x", "X").with_kind(ValueKind::F64);
  EXPECT_EQ(std::get<double>(*cli::parse_value(f64, "0.1")), 0.1);
  EXPECT_EQ(std::get<double>(*cli::parse_value(f64, "+1.5E2")), 150.0);
  // -0.0 compares equal to 0.0, so only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(std::get<double>(*cli::parse_value(f64, "-0"))));
  EXPECT_EQ(std::get<double>(*cli::parse_value(f64, "1.7976931348623157e308")), std::numeric_limits<double>::max());
  // Spellings of infinity and NaN are refused in any of these cases and signs. The rest lack a
  // digit before or after a point or exponent, or carry a character that ends the number too
  // early.
  for (std::string_view word : {"inf", "+INF", "NaN", "nan(1)", ".", "-.", "e5", "1e+", "1.2.3", "1,5", "--1"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(cli::parse_value(f64, word).has_value());
  }
}

// Completion offers the possible values where one is expected, with their help.
TEST(Choices, CompletionOffersThemWithTheirHelp) {
  const cli::Command root = net::grammar();
  // `words` are the finished words with the program's name first, and `current` is the word still
  // being typed, empty when none has been begun.
  struct Answer {
    std::vector<std::string> words;
    std::string current;
    std::vector<cli::Candidate> candidates;
  };
  // A candidate replaces the whole current word, so an attached value keeps its prefix:
  // `--method=H` becomes `--method=HEAD` and `-XD` becomes `-XDELETE`. Candidates come in the
  // order of declaration, and an exact comparison of the lists makes that order part of the test.
  const std::vector<Answer> answers = {
      {{"net", "get", "u", "-X"}, "", {{"GET", ""}, {"HEAD", ""}, {"POST", ""}, {"PUT", ""}, {"DELETE", ""}}},
      {{"net", "get", "u", "-X"}, "P", {{"POST", ""}, {"PUT", ""}}},
      {{"net", "get", "u"}, "--method=H", {{"--method=HEAD", ""}}},
      {{"net", "get", "u"}, "-XD", {{"-XDELETE", ""}}},
      {{"net", "get", "u", "--format"}, "", {{"json", "One JSON document"}, {"text", "Lines for people"}, {"csv", ""}}},
      {{"net", "get", "u", "--format"}, "x", {}},
      {{"net", "serve"}, "s", {{"safe", ""}}},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(toy::shown(answer.words) + " " + answer.current);
    const cli::Completion completion = cli::complete(root, answer.words, answer.current);
    EXPECT_EQ(completion.candidates, answer.candidates);
    // Set even when nothing matches, as for `--format x`: the position still expects a value,
    // which an empty candidate list alone would not tell.
    ASSERT_TRUE(completion.value.has_value());
    // Every value offered is read by the parse as offered.
    for (const cli::Candidate& candidate : completion.candidates) {
      std::vector<std::string> line = answer.words;
      line.push_back(candidate.word);
      if (line[1] == "get" && line.size() == 3) line.emplace_back("u");
      EXPECT_TRUE(cli::parse(root, line).has_value()) << candidate.word;
    }
  }
}

// Each faulty argument is put alone in a command named t, whose name starts the message. Comparing
// the whole list shows that one fault yields one problem and no follow-up. The last two rows hold
// kind and parse function together: either without the other is a fault, and a with_kind after
// with_parser overrides the kind.
TEST(ValueRules, DefinitionChecksFindFaultyRules) {
  static constexpr cli::Choice twice[] = {{"a", ""}, {"a", ""}};
  static constexpr cli::Choice not_numbers[] = {{"1", ""}, {"x", ""}};
  static constexpr cli::Choice some[] = {{"a", ""}, {"b", ""}};
  struct Fault {
    Arg arg;
    std::string problem;
  };
  const std::vector<Fault> faults = {
      {Arg::option("o", "O").with_range(0, 1), "t: argument 'o' has a range but its kind text is not a number"},
      {Arg::option("o", "O").with_kind(ValueKind::I32).with_range(2, 1),
       "t: argument 'o' has an empty range: 2 is above 1"},
      {Arg::option("o", "O").with_kind(ValueKind::U32).with_min(0.5),
       "t: argument 'o' has the floating-point bound 0.5 but its kind u32 is whole numbers"},
      {Arg::option("o", "O").with_kind(ValueKind::F64).with_max(std::numeric_limits<double>::infinity()),
       "t: argument 'o' has a range bound that is not finite"},
      {Arg::option("o", "O").with_choices(twice), "t: argument 'o' has the possible value 'a' twice"},
      {Arg::option("o", "O").with_kind(ValueKind::U32).with_choices(not_numbers),
       "t: argument 'o' has a possible value its kind rejects: invalid value 'x' for '--o <O>': expected a whole "
       "number in decimal digits"},
      {Arg::flag("o").with_choices(some), "t: argument 'o' is a flag with possible values"},
      {Arg::option("o", "O").with_choices(some).with_default("c"),
       "t: argument 'o' has a default its kind rejects: invalid value 'c' for '--o <O>': expected one of a, b"},
      {Arg::option("o", "O").with_kind(ValueKind::Custom),
       "t: argument 'o' is of kind custom without a parse function"},
      {Arg::option("o", "O").with_parser<net::parse_ipv4>().with_kind(ValueKind::Text),
       "t: argument 'o' has a parse function but its kind is text"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.problem);
    cli::Command command("t");
    command.add_arg(fault.arg);
    EXPECT_EQ(cli::definition_problems(command), std::vector<std::string>{fault.problem});
  }

  // This fault needs two arguments. With a signed option in the command, `-3` after `--n` is its
  // value, so a flag with the short name 3 would be ambiguous there. The message blames the flag.
  cli::Command digits("t");
  digits.add_arg(Arg::option("n", "N").with_kind(ValueKind::I64));
  digits.add_arg(Arg::flag("three").with_short('3'));
  EXPECT_EQ(cli::definition_problems(digits),
            std::vector<std::string>{"t: argument 'three' has the short name '3', which reads as a negative number "
                                     "after an option of a signed kind"});
  // The grammar used throughout these tests has to pass the same checks.
  EXPECT_TRUE(cli::definition_problems(net::grammar()).empty());
}

// The parse reaches a signed or floating kind, a range and possible values
// through what their builders set (Arg::value_checks), so that a tool that
// declares none links none of them: set by hand, each is a definition fault,
// and a signed or floating kind set by hand is refused rather than misread.
TEST(ValueRules, RulesSetWithoutTheirBuildersAreFaults) {
  // The fields are public, so a rule can be written past its builder. `ranged` takes its unsigned
  // kind through with_kind and only its maximum by hand, which shows that each rule needs its own
  // builder.
  static constexpr cli::Choice some[] = {{"a", ""}, {"b", ""}};
  const std::string fault =
      "t: argument 'o' sets a signed or floating kind, a range or possible values without its builder, so the parse "
      "would not check them";
  Arg signed_kind = Arg::option("o", "O");
  signed_kind.kind = ValueKind::I32;
  Arg floating_kind = Arg::option("o", "O");
  floating_kind.kind = ValueKind::F64;
  Arg ranged = Arg::option("o", "O").with_kind(ValueKind::U32);
  ranged.range.max = cli::Bound::of(10);
  Arg chosen = Arg::option("o", "O");
  chosen.choices = some;
  struct HandMade {
    Arg arg;
    std::string word;
    std::string parse_error;  // empty: the word parses
  };
  // The words would satisfy the rules: 5 is below the maximum 10, and `a` is among the choices.
  // They are refused because of how the rule was set, so a hand-set rule cannot pass unnoticed on
  // good input.
  const std::vector<HandMade> cases = {
      {signed_kind, "5", "invalid value '5' for '--o <O>': the argument's kind was set without with_kind"},
      {floating_kind, "0.5", "invalid value '0.5' for '--o <O>': the argument's kind was set without with_kind"},
      {ranged, "5",
       "invalid value '5' for '--o <O>': the argument's range or possible values were set without their builders"},
      {chosen, "a",
       "invalid value 'a' for '--o <O>': the argument's range or possible values were set without their builders"},
  };
  for (const HandMade& test : cases) {
    SCOPED_TRACE(test.word);
    cli::Command command("t");
    command.add_arg(test.arg);
    EXPECT_EQ(cli::definition_problems(command), std::vector<std::string>{fault});
    const cli::Result<cli::Value, cli::Error> value = cli::parse_value(test.arg, test.word);
    // error() is asked only on a failure. A success becomes an empty string, which differs from
    // the expected message and so fails the comparison.
    EXPECT_EQ(value.has_value() ? std::string() : value.error().message(), test.parse_error);
  }
  // The same rules from their builders: no fault, and the parse checks them.
  const std::vector<std::pair<Arg, std::string>> built = {
      {Arg::option("o", "O").with_kind(ValueKind::I32), "-5"},
      {Arg::option("o", "O").with_kind(ValueKind::F64), "-0.5"},
      {Arg::option("o", "O").with_kind(ValueKind::U32).with_max(10), "11"},
      {Arg::option("o", "O").with_choices(some), "c"},
  };
  for (std::size_t i = 0; i < built.size(); ++i) {
    SCOPED_TRACE(built[i].second);
    cli::Command command("t");
    command.add_arg(built[i].first);
    EXPECT_TRUE(cli::definition_problems(command).empty());
    // The order of the table carries the expectation: -5 and -0.5 come first and parse, then 11
    // above the maximum 10 and `c` outside the choices are refused. A new row has to keep the
    // accepted ones in front or change this bound.
    EXPECT_EQ(cli::parse_value(built[i].first, built[i].second).has_value(), i < 2);
  }
}

// Chosen to collide: 4 and 8 share their length, and fast, full and fall share both length and
// first byte, so only the remaining bytes tell them apart.
constexpr cli::Choice near_values[] = {{"4", {}}, {"8", {}}, {"fast", {}}, {"full", {}}, {"fall", {}}};

// A possible value is told from the word by its length and first byte before
// the rest is compared: values that share both, one byte long or longer, and
// words that begin one or are begun by one.
TEST(ValueRules, AWordIsAPossibleValueOnlyWhenItIsOneWhole) {
  // `fulx` passes the length and first-byte tests of three values and fails on the rest, `fal` and
  // `falls` fail by length, and `9` fails by its byte. The empty word has no first byte, so its
  // length has to rule it out before any byte is read.
  const Arg arg = Arg::option("o", "O").with_choices(near_values);
  const std::pair<std::string_view, bool> words[] = {
      {"4", true},  {"8", true},   {"fast", true}, {"full", true},  {"fall", true},   {"9", false},
      {"f", false}, {"fa", false}, {"fal", false}, {"fulx", false}, {"falls", false}, {"", false},
  };
  for (const auto& [word, taken] : words) {
    EXPECT_EQ(cli::parse_value(arg, word).has_value(), taken) << word;
  }
}

}  // namespace

namespace {

// A call through the tool call mode becomes the command line its values stand for.
TEST(ValueRules, ToolCallsBecomeCommandLines) {
  const cli::Command root = net::grammar();
  // Runs a call through its two stages, reading the JSON and turning it into arguments. Each stage
  // has its own prefix on failure, so an expected text also says which stage refused.
  const auto argv_of = [&](std::string_view call) -> std::string {
    cli::Result<cli::JsonValue, std::string> json = cli::read_json(call);
    if (!json) return "bad json: " + json.error();
    cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "net", *json);
    if (!argv) return "refused: " + argv.error().error.message();
    return toy::shown(*argv);
  };
  // The words follow the order of declaration in the grammar, not that of the JSON members. Values
  // are attached with `=`, which keeps -5 from being read as an option, and the positional comes
  // last behind `--`, where a leading dash would do no harm. The port was not given, so its
  // default is not written out.
  EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"offset":-5,"scale":-0.5,"bind":"1.2.3.4","mode":"fast"}})"),
            "'net' 'serve' '--bind=1.2.3.4' '--offset=-5' '--scale=-0.5' '--' 'fast'");
  // The bounds are 2^53 - 1 either way, the whole numbers that a double keeps exact. That is
  // narrower than the 64-bit range the same option takes on the command line.
  EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"offset":2.5}})"),
            "refused: the parameter 'offset' takes a whole number from -9007199254740991 to 9007199254740991, not 2.5");
  // Types are not converted into one another: a number in quotes is a string, and an address,
  // being a custom kind, has to come as one.
  EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"scale":"1"}})"),
            "refused: the parameter 'scale' takes a number, not string");
  EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"bind":1}})"),
            "refused: the parameter 'bind' takes a string, not number");
  // Not given is left out: null is no value, never quietly the default.
  EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"scale":null}})"),
            "refused: the parameter 'scale' is null: a parameter not given is left out of the arguments");
  // A number is the double nearest its literal, as JSON readers (schema
  // validators among them) read it, written as the shortest word that reads
  // back as it: nearer to zero than any double is zero; past the largest
  // double is refused, as the schema's bounds refuse it.
  const std::string tiny_fraction = "0." + std::string(400, '0') + "7";
  const std::vector<std::pair<std::string, std::string_view>> numbers = {
      {"1e-400", "'--scale=0'"},      {"-1e-400", "'--scale=-0'"},    {"0.0001e-321", "'--scale=0'"},
      {tiny_fraction, "'--scale=0'"}, {"1e-320", "'--scale=1e-320'"}, {"1e400", ""},
      {"-0.5", "'--scale=-0.5'"},
  };
  for (const auto& [number, word] : numbers) {
    // The refusal quotes the literal as the call wrote it, because a value past the largest double
    // has no finite number to print.
    const std::string expected = word.empty() ? "refused: the parameter 'scale' takes a finite number, not " + number
                                              : "'net' 'serve' " + std::string(word);
    // The number is spliced in without quotes, so that it is read as a JSON number, and the two
    // braces close the arguments and the call.
    EXPECT_EQ(argv_of(R"({"tool":"serve","arguments":{"scale":)" + number + "}}"), expected) << number;
  }
  // What the call gives is parsed as the command line would be.
  cli::Result<cli::JsonValue, std::string> json =
      cli::read_json(R"({"tool":"get","arguments":{"url":"u","retries":-1}})");
  // to_argv lets -1 through although the range of --retries starts at 0: the range is left to the
  // parse. The vector already begins with the program's name, so it goes to net_outcome without
  // net_argv.
  ASSERT_TRUE(json.has_value());
  cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "net", *json);
  ASSERT_TRUE(argv.has_value());
  EXPECT_EQ(net_outcome(*argv),
            "InvalidValue: invalid value '-1' for '--retries <N>': the number is too small (at least 0)");
}

}  // namespace

namespace {

// Bounds in help and numbers in JSON: the fewest digits that read back as the same double.
TEST(ShortestDecimal, WritesTheFewestDigitsThatReadBack) {
  // The shorter of plain and exponent notation is used: 1e17 becomes 1e+17, but 0.001 stays plain,
  // as 1e-03 is no shorter. Above 2^53 doubles lie 2 apart, so 12345678901234567 is stored as its
  // even neighbour ending in 568, and that is what is printed. The smallest double needs a single
  // digit, 5e-324.
  const std::vector<std::pair<double, std::string_view>> cases = {
      {0.5, "0.5"},
      {30, "30"},
      {-0.25, "-0.25"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {1e300, "1e+300"},
      {123456789012, "123456789012"},
      {0.001, "0.001"},
      {1e-5, "1e-05"},
      {1e17, "1e+17"},
      {12345678901234567.0, "12345678901234568"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(cli::shortest_decimal(value), text);
  }
  // JSON has no NaN, so the writer puts null in its place. The element stays, and the ones after
  // it keep their positions.
  cli::JsonWriter out;
  out.begin_array().real_number(2.5).real_number(std::nan("")).signed_number(-7).end_array();
  EXPECT_EQ(out.str(), "[2.5,null,-7]");
}

}  // namespace
