/*
 * Declares a command-line grammar as plain structs, together with a value type of its own. Each
 * record's fields() ties members to argument names and rules, while a static member beside it
 * holds the texts for help. A word typed for a Wait goes through parse_wait by way of the
 * ValueForm specialization, which also writes the value and its schema as JSON. That
 * specialization must stand ahead of any use that would instantiate the general template for Wait.
 * The defaulted comparisons let a whole parsed Pack be checked against an expected one.
 */
#pragma once
// A records-declared tool, `pack`, whose fields use what the records layer
// declares beyond a plain value: long about and after-help texts (of the root
// and of a subcommand), possible values of number fields (whole, signed,
// floating, a list), lists of paths and a list of the tool's own type.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/record/field.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace kind_records {

// A wait of whole seconds, typed "30s" or "2m".
struct Wait {
  // The unit is not kept, so "2m" and "120s" compare equal.
  std::uint64_t seconds = 0;
  bool operator==(const Wait&) const = default;
};

inline cli::Result<Wait, std::string> parse_wait(std::string_view word) {
  const auto refused = [] { return cli::Unexpected(std::string("expected a wait such as 30s or 2m")); };
  // The length is tested first because back() on an empty view is undefined. It also refuses a
  // bare "s", while "0s" passes as zero.
  if (word.size() < 2 || (word.back() != 's' && word.back() != 'm')) return refused();
  std::uint64_t number = 0;
  for (const char c : word.substr(0, word.size() - 1)) {
    // The bound is tested before the multiplication, so number never exceeds 10,000,009 and the
    // minutes' factor of 60 cannot overflow.
    if (c < '0' || c > '9' || number > 1'000'000) return refused();
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return Wait{word.back() == 'm' ? number * 60 : number};
}

}  // namespace kind_records

// Wait's row of the type table: its parse function, a JSON number of seconds,
// alone as an item of a list too.
template <>
struct cli::record::ValueForm<kind_records::Wait> {
  static constexpr bool bytes = false;
  static cli::Result<kind_records::Wait, std::string> parse(std::string_view word) {
    return kind_records::parse_wait(word);
  }
  static void write(cli::JsonWriter& out, std::string_view id, const kind_records::Wait& wait) {
    out.key(id).number(wait.seconds);
  }
  // An array element has no key, so three waits come out as [30,120,1].
  static void item(cli::JsonWriter& out, const kind_records::Wait& wait) { out.number(wait.seconds); }
  // The argument is ignored, so the schema is the same for each field of this type. The minimum of
  // 0 fits parse_wait, which takes no sign.
  static void schema(cli::JsonWriter& out, bool nullable, const cli::Arg& /*arg*/) {
    cli::record::schema_type(out, "integer", nullable);
    out.key("minimum").number(0);
  }
};

namespace kind_records {

using cli::record::field;
using cli::record::subcommand;

// These choices carry descriptions, so help lists them one to a line; the tables below have none
// and show in brackets.
inline constexpr cli::Choice levels[] = {{"1", "Fast"}, {"6", "The default"}, {"9", "Small"}};
inline constexpr cli::Choice shifts[] = {{"-1", ""}, {"0", ""}, {"1", ""}};
inline constexpr cli::Choice ratios[] = {{"0.5", ""}, {"2", ""}};
inline constexpr cli::Choice blocks[] = {{"4096", ""}, {"65536", ""}};

// The order in fields() matters: the tests look arguments up by index, and help and JSON follow it
// too.
struct Build {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Build">({
      .about = "Pack files",
      .long_about = "Pack files into one archive, each read once, in the order given.",
      .after_help = "Examples:\n  pack build -l 9 a b\n  pack build --wait 30s,2m -I lib a",
  });
  std::vector<std::filesystem::path> inputs;
  // The default stands here and in with_default("6"); change both together, or a Build made in
  // code differs from a parsed one.
  std::uint32_t level = 6;
  // Empty means the option was not given, which differs from a given 0.
  std::optional<std::int32_t> shift;
  std::optional<double> ratio;
  std::vector<std::uint64_t> block;
  std::vector<std::filesystem::path> include;
  std::vector<Wait> wait;
  // inputs is not named(), so it is positional. The comma in with_collect lets "--wait 30s,2m
  // --wait 1s" give three waits.
  static constexpr auto fields() {
    return std::tuple{
        field<"inputs">(&Build::inputs).with_required().with_help("The files to pack"),
        field<"level">(&Build::level).named().with_short('l').with_choices(levels).with_default("6"),
        field<"shift">(&Build::shift).named().with_choices(shifts),
        field<"ratio">(&Build::ratio).named().with_choices(ratios),
        field<"block">(&Build::block).named().with_choices(blocks).with_help("Block sizes to try"),
        field<"include">(&Build::include).named().with_short('I').with_value_name("DIR"),
        field<"wait">(&Build::wait).named().with_collect(',').with_help("Pauses between inputs"),
    };
  }
  bool operator==(const Build&) const = default;
};

// Unlike Build's inputs, archives is not required, so "check" alone parses to two empty lists.
struct Check {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Check">({.about = "Check archives"});
  std::vector<std::filesystem::path> archives;
  std::vector<Wait> timeout;
  static constexpr auto fields() {
    return std::tuple{
        field<"archives">(&Check::archives),
        field<"timeout">(&Check::timeout).named(),
    };
  }
  bool operator==(const Check&) const = default;
};

struct Pack {
  static constexpr cli::record::RootText tool{
      .record = "Pack",
      .name = "pack",
      .about = "Archive files",
      .version = {},
      .long_about = "Archive files, and check the archives made.",
      .after_help = "The exit status is 0 when every file was packed.",
  };
  bool verbose = false;
  // A default-made Pack holds a Build, the first alternative.
  std::variant<Build, Check> command;
  static constexpr auto fields() {
    return std::tuple{
        field<"verbose">(&Pack::verbose).with_short('v'),
        field<"command">(&Pack::command),
    };
  }
  bool operator==(const Pack&) const = default;
};

}  // namespace kind_records
