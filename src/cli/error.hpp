#pragma once
// A failed parse, or a display (help, version) that ends a parse early.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

class Command;
struct RenderOptions;

enum class ErrorKind : std::uint8_t {
  UnknownSubcommand,
  UnknownArgument,
  InvalidValue,  // a value that its kind rejects, or an option without its value
  InvalidUtf8,   // a text that is not valid UTF-8
  MissingRequiredArgument,
  MissingSubcommand,
  ArgumentConflict,  // a declared conflict, or the same option twice
  UnexpectedValue,   // a value for a flag, or a positional word too many
  DisplayHelp,
  DisplayHelpOnMissingArgumentOrSubcommand,  // nothing after a command that wants something
  DisplayVersion,
  OutOfMemory,  // the command line needs more memory than there is
};

std::string_view to_string(ErrorKind kind);

class Error {
 public:
  // An error not yet rendered against a command: its text is the plain message.
  Error(ErrorKind kind, std::string message);

  // Renders the error against `command` as it would be shown to a user:
  // heading, message, tip, usage of `command` (named `command_path`, e.g.
  // "vorn live start") and a hint at --help. Displays keep their text.
  Error& render(const Command& command, std::string_view command_path, const RenderOptions& options);

  // A suggestion shown under the message, e.g. "a similar subcommand exists: 'setup'".
  Error& with_tip(std::string tip);

  [[nodiscard]] ErrorKind kind() const { return kind_; }
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] const std::optional<std::string>& tip() const { return tip_; }
  // What to print: the rendered text, or the plain message before rendering.
  [[nodiscard]] const std::string& text() const { return rendered_ ? *rendered_ : message_; }
  [[nodiscard]] bool is_display() const;
  [[nodiscard]] int exit_code() const {
    return is_display() && kind_ != ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ? 0 : 2;
  }
  // Help and version go to stdout; everything else, the help shown for an
  // empty command line included, to stderr.
  [[nodiscard]] bool use_stderr() const { return exit_code() != 0; }
  // One line, for logs and test failures: Error { kind: ..., message: "..." }.
  [[nodiscard]] std::string debug_text() const;

 private:
  ErrorKind kind_;
  std::string message_;
  std::optional<std::string> tip_;
  std::optional<std::string> rendered_;
};

}  // namespace cli
