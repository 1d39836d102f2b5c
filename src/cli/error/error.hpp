#pragma once
// A failed parse, or a display (help, version) that ends a parse early.
//
// An error keeps what it is made of: its kind, message and tip, and once
// placed at the command where it arose, that command's usage line. A help
// display keeps its page. Either lays itself out for given render options as
// often as asked (render); text() is the layout chosen when it was placed,
// plain unless the parse was asked for another. The wording of every error
// lives in errors.hpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/output/help_page.hpp"
#include "cli/output/render_options.hpp"
#include "cli/output/usage.hpp"

namespace cli {

class Command;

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

// The exit status after a usage error, or after help shown because the
// command line stopped where more was needed.
inline constexpr int usage_error_status = 2;

class Error {
 public:
  // A usage error not yet placed: its text is the plain message.
  Error(ErrorKind kind, std::string message);
  // A help display of `page` (kind DisplayHelp or DisplayHelpOnMissingArgumentOrSubcommand).
  Error(ErrorKind kind, HelpPage page, const RenderOptions& options = {});

  // A suggestion shown under the message, e.g. "a similar subcommand exists: 'setup'".
  Error& with_tip(std::string tip);
  // What the error is about, for programs that read it (never shown): the
  // argument as messages name it ("--timeout <TIMEOUT>") and the word typed.
  Error& with_subject(std::optional<std::string> argument, std::optional<std::string> word);
  // The word a tip suggests instead of the one typed ("setup").
  Error& with_suggestion(std::string word);

  // Places a usage error at `command` (named as typed by `command_path`, e.g.
  // "vorn live start"): its text gains that command's usage line and a hint
  // at --help, laid out for `options`. Displays are not moved.
  Error& at(const Command& command, std::string_view command_path, const RenderOptions& options = {});

  // The whole text laid out for `options`: heading, message, tip, usage and
  // hint; a display's page or version line.
  [[nodiscard]] std::string render(const RenderOptions& options) const;

  [[nodiscard]] ErrorKind kind() const { return kind_; }
  // The message alone; for a display, its text.
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] const std::optional<std::string>& tip() const { return tip_; }
  [[nodiscard]] const std::optional<std::string>& argument() const { return subject().argument; }
  [[nodiscard]] const std::optional<std::string>& word() const { return subject().word; }
  [[nodiscard]] const std::optional<std::string>& suggestion() const { return subject().suggestion; }
  [[nodiscard]] const std::optional<Usage>& usage() const { return usage_; }
  [[nodiscard]] const std::optional<HelpPage>& help_page() const { return help_; }
  // What to print as it was laid out when placed, or the plain message before.
  [[nodiscard]] const std::string& text() const { return placed_ ? *placed_ : message_; }
  [[nodiscard]] bool is_display() const;
  [[nodiscard]] int exit_code() const {
    return is_display() && kind_ != ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ? 0 : usage_error_status;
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
  // Read by programs only, so kept out of line: an error stays small on the
  // parser's stack, which a test bounds.
  struct Subject {
    std::optional<std::string> argument;
    std::optional<std::string> word;
    std::optional<std::string> suggestion;
  };
  [[nodiscard]] const Subject& subject() const;
  std::shared_ptr<const Subject> subject_;
  std::optional<Usage> usage_;
  std::optional<HelpPage> help_;
  std::optional<std::string> placed_;
};

}  // namespace cli
