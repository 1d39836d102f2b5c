#pragma once
// The checks that every parsing case starts with: parse the argument vector,
// require a command, require the expected record. A failed step reports the
// case's failure and hands back nothing, so that the case returns at once.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "case.hpp"
#include "vorn/model/command_records.hpp"

namespace cli_parse {

// The expected side of a "present with" check. Being an optional too, it
// prints like the field when the check fails.
inline std::optional<std::string> some(const char* text) { return text; }
inline std::optional<std::uint64_t> some(std::uint64_t number) { return number; }

// Parses `args` and takes the command out of the result. A parse error or an
// absent command is reported as the case's failure.
[[nodiscard]] std::optional<vorn::Commands> parse_command(Args args);

// Fails the case with `message` followed by the plain text of `found`.
void report_wrong_variant(std::string_view message, const vorn::Commands& found);

// Pattern cases: the command of `args` must equal `expected`. Otherwise the
// case fails with "assertion failed: " and the pattern, written from `expected`.
void expect_pattern(Args args, const vorn::Commands& expected);

// Takes a record of the expected variant whatever its fields hold.
struct AnyFields {
  template <class Record>
  constexpr bool operator()(const Record& /*record*/) const {
    return true;
  }
};

template <class Record>
const Record* find_top(const vorn::Commands& command) {
  return command.get_if<Record>();
}

template <class Record>
const Record* find_live(const vorn::Commands& command) {
  const auto* live = command.get_if<vorn::Commands::Live>();
  return live != nullptr ? live->command.get_if<Record>() : nullptr;
}

// The record that `find` picks out of the parsed command and `accept` takes;
// otherwise the case fails with `wrong_variant` and the command's text.
template <class Record, class Accept>
std::optional<Record> expect_record(Args args, const Record* (*find)(const vorn::Commands&),
                                    std::string_view wrong_variant, Accept accept) {
  const std::optional<vorn::Commands> command = parse_command(args);
  if (!command) return std::nullopt;
  if (const Record* record = find(*command); record != nullptr && accept(*record)) return *record;
  report_wrong_variant(wrong_variant, *command);
  return std::nullopt;
}

// A top-level record, e.g. expect_command<vorn::Commands::Setup>(args, "expected Setup, got ").
template <class Record, class Accept = AnyFields>
std::optional<Record> expect_command(Args args, std::string_view wrong_variant, Accept accept = {}) {
  return expect_record<Record>(args, &find_top<Record>, wrong_variant, accept);
}

// A record of the `live` group inside Commands::Live; a wrong variant at
// either level fails with the same message.
template <class Record, class Accept = AnyFields>
std::optional<Record> expect_live(Args args, std::string_view wrong_variant, Accept accept = {}) {
  return expect_record<Record>(args, &find_live<Record>, wrong_variant, accept);
}

}  // namespace cli_parse
