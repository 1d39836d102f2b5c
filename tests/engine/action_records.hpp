#pragma once
// A small tool declared by records whose fields use every value kind and
// action the records layer offers, for its tests and its schema check:
//
//   sync [-v...] [--color | --no-color] <COMMAND>      both global
//   sync push <FILES>... [--nice N] [--ratio F] [--mode MODE] [--tag TAG[,TAG]...]...
//             [--skip N]... [--limit SIZE] [--token TOKEN] [--force] [--format F (json with --mode fast)]
//   sync log [--since N] [LINES]...
//
// push's files are a list among whose words options may stand; log's lines
// are a trailing list, which takes every later word. --limit is a size of the
// tool's own type (Size: "512", "2k", "1M"), read by its own parse function.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/value_rules.hpp"
#include "cli/record/field.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/record.hpp"

namespace action_records {

// A number of bytes, written with an optional k or M (powers of 1024).
struct Size {
  std::uint64_t bytes = 0;
  bool operator==(const Size&) const = default;
};

inline cli::Result<Size, std::string> parse_size(std::string_view word) {
  const auto refused = [] { return cli::Unexpected(std::string("expected a size such as 512, 2k or 1M")); };
  std::uint64_t number = 0;
  const char* const end = word.data() + word.size();
  const auto [next, status] = std::from_chars(word.data(), end, number);
  if (status != std::errc() || next == word.data()) return refused();
  const std::string_view unit(next, static_cast<std::size_t>(end - next));
  const std::uint64_t scale = unit.empty() ? 1 : unit == "k" ? 1024 : unit == "M" ? 1024 * 1024 : 0;
  if (scale == 0 || number > UINT64_MAX / scale) return refused();
  return Size{number * scale};
}

}  // namespace action_records

// Size's row of the type table: its parse function, a JSON number of bytes.
template <>
struct cli::record::ValueForm<action_records::Size> {
  static constexpr bool bytes = false;
  static cli::Result<action_records::Size, std::string> parse(std::string_view word) {
    return action_records::parse_size(word);
  }
  static void write(cli::JsonWriter& out, std::string_view id, const action_records::Size& size) {
    out.key(id).number(size.bytes);
  }
  static void schema(cli::JsonWriter& out, bool nullable, const cli::Arg& /*arg*/) {
    cli::record::schema_type(out, "integer", nullable);
    out.key("minimum").number(0);
  }
};

namespace action_records {

using cli::record::field;
using cli::record::subcommand;

inline constexpr cli::Choice modes[] = {{"fast", "Skip the checks"}, {"safe", "Check every file"}};
inline constexpr cli::ConditionalDefault format_defaults[] = {{"mode", "fast", "json"}};

struct Push {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Push">({.about = "Send files"});
  std::vector<std::string> files;
  std::int32_t nice = 0;
  std::optional<double> ratio;
  std::string mode = "safe";
  std::vector<std::string> tag;
  std::vector<std::int64_t> skip;
  std::optional<Size> limit;
  std::optional<std::string> token;
  bool force = false;
  std::string format = "text";
  static constexpr auto fields() {
    return std::tuple{
        field<"files">(&Push::files).with_list().with_required().with_help("What to send"),
        field<"nice">(&Push::nice).named().with_value_name("N").with_range(-20, 19).with_default("0"),
        field<"ratio">(&Push::ratio).named().with_value_name("F").with_range(0.0, 1.0).with_help("Share to keep"),
        field<"mode">(&Push::mode).named().with_choices(modes).with_default("safe"),
        field<"tag">(&Push::tag).named().with_collect(','),
        field<"skip">(&Push::skip).named().with_value_name("N").with_help("Offsets to leave out"),
        field<"limit">(&Push::limit).named().with_value_name("SIZE").with_help("At most this much"),
        field<"token">(&Push::token).named().with_env("SYNC_TOKEN").with_heading("Auth:"),
        field<"force">(&Push::force).with_needs("token"),
        field<"format">(&Push::format)
            .named()
            .with_value_name("F")
            .with_repeat(cli::Repeat::LastWins)
            .with_defaults_if(format_defaults)
            .with_default("text"),
    };
  }
  bool operator==(const Push&) const = default;
};

struct Log {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Log">({.about = "Show the log"});
  std::optional<std::int64_t> since;
  std::vector<std::string> lines;
  static constexpr auto fields() {
    return std::tuple{field<"since">(&Log::since).named().with_value_name("N"), field<"lines">(&Log::lines)};
  }
  bool operator==(const Log&) const = default;
};

struct Sync {
  static constexpr cli::record::RootText tool{
      .record = "Sync", .name = "sync", .about = "Keep copies in step", .version = {}};
  std::uint64_t verbose = 0;
  bool color = true;
  std::variant<Push, Log> command;
  static constexpr auto fields() {
    return std::tuple{
        field<"verbose">(&Sync::verbose).counter().with_short('v').with_global().with_help("Say more"),
        field<"color">(&Sync::color).with_negation().with_default("true").with_global(),
        field<"command">(&Sync::command),
    };
  }
  bool operator==(const Sync&) const = default;
};

}  // namespace action_records
