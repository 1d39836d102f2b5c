#pragma once
/// @file
/// A failed parse or a display as one JSON object, for programs that call a
/// tool built on the engine and read its answer rather than a person.
///
/// A usage error:
/// ```
/// {"kind":"unknown_subcommand","message":"...","argument":null,"word":"foobar",
///  "index":1,"suggestion":null,"tip":null,"usage":"Usage: vorn [OPTIONS] <COMMAND>","exit_status":2}
/// ```
/// `kind` is one of error_kind_names; `message`, `tip` and `usage` are plain
/// text, never styled; `argument` names the argument as messages do
/// (`--timeout <TIMEOUT>`); `word` is the word typed (lossless bytes rule:
/// `word_hex` beside it when it is not valid UTF-8, and `usage_hex` beside a
/// usage line whose program name is not) and `index` its place in
/// the argument vector (0 is the program name), known when the word stands
/// alone in exactly one place; `suggestion` is the word a tip suggests;
/// `exit_status` is the status the program exits with. Any of them may be
/// null. A display: `{"kind":"display_help","text":"...","exit_status":0}`.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli/error/error.hpp"

namespace cli {

/// The stable names of the error kinds, in the enumerators' order.
inline constexpr std::array<std::string_view, 12> error_kind_names = {
    "unknown_subcommand",
    "unknown_argument",
    "invalid_value",
    "invalid_utf8",
    "missing_required_argument",
    "missing_subcommand",
    "argument_conflict",
    "unexpected_value",
    "display_help",
    "display_help_on_missing_argument_or_subcommand",
    "display_version",
    "out_of_memory",
};
static_assert(static_cast<std::size_t>(ErrorKind::OutOfMemory) + 1 == error_kind_names.size(),
              "an error kind without a stable name");

/// The stable name of `kind` ("invalid_value"), from error_kind_names; "unknown"
/// for a value that is no enumerator.
[[nodiscard]] std::string_view json_name(ErrorKind kind);

/// `error` as one JSON object (see above), without a line feed at the end.
/// `args` is the argument vector that was parsed, program name first.
[[nodiscard]] std::string error_json(const Error& error, std::span<const std::string> args);

}  // namespace cli
