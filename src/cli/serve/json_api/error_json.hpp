#pragma once
/// @file
/// A failed parse or a display as one JSON object, for programs that call a
/// tool built on the engine and read its answer rather than a person.
///
/// A usage error:
/// ```
/// {"kind":"unknown_subcommand","message":"...","argument":null,"parameter":null,"word":"foobar",
///  "index":1,"suggestion":null,"tip":null,"usage":"Usage: vorn [OPTIONS] <COMMAND>","exit_status":2}
/// ```
/// `kind` is one of error_kind_names, or for a tool call that is no call at
/// all call_error_kind; `message`, `tip` and `usage` are plain
/// text, never styled; `argument` names the argument as messages do
/// (`--timeout <TIMEOUT>`); `parameter` is, after a tool call, the parameter
/// the mistake is about, by id (null for a command line); `word` is the word typed (lossless bytes rule:
/// `word_hex` beside it when it is not valid UTF-8, and `usage_hex` beside a
/// usage line whose program name is not) and `index` its place in
/// the argument vector (0 is the program name), known when the word stands
/// alone in exactly one place (never after a call, whose caller wrote no vector); `suggestion` is the word a tip
/// suggests; `exit_status` is the status the program exits with. Any of them may be null. A display:
/// `{"kind":"display_help","text":"...","exit_status":0}`.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/describe/error/error.hpp"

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

/// The kind of a refused tool call that is no call at all (not an object, no
/// tool named); every other mistake of a call has the parser's kinds.
inline constexpr std::string_view call_error_kind = "invalid_call";

/// Why a tool call was refused, or why the command line it stands for did not
/// parse: a usage error in the parser's vocabulary, and the call's parameter it
/// is about.
struct CallError {
  /// The mistake: kind, message, argument, word, suggestion, tip and usage as
  /// the parser gives them (its kind is not meaningful when `not_a_call`).
  Error error;
  /// The parameter the mistake is about, by id, as the call wrote it ("reply-to"
  /// for an unknown one); none when it is about no one parameter.
  std::optional<std::string> parameter;
  /// The parameters, by id, that the message names as a command line does
  /// ("<SELF_ID>"), in its order: the message of the call names them by id too.
  std::vector<std::string> named_parameters{};
  /// The document is no call at all: its kind is call_error_kind.
  bool not_a_call = false;
};

/// `error` as one JSON object (see above), without a line feed at the end.
/// `args` is the argument vector that was parsed, program name first.
[[nodiscard]] std::string error_json(const Error& error, std::span<const std::string> args);

/// A call's refusal as one JSON object, the members as above: `parameter`
/// named, `index` null, the message followed by the ids of the parameters it
/// names (" (the parameter 'self_id')"); without a line feed at the end.
[[nodiscard]] std::string error_json(const CallError& error);

}  // namespace cli
