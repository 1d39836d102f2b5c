#pragma once
/// @file
/// A failed parse, or a display (help, version) that ends a parse early.
///
/// An error keeps what it is made of: its kind, message and tip, and once
/// placed at the command where it arose, that command's usage line. A help
/// display keeps its page. Either lays itself out for given render options as
/// often as asked (render); text() is the layout chosen when it was placed,
/// plain unless the parse was asked for another. The wording of every error
/// lives in catalogue.hpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/describe/help/help_page.hpp"
#include "cli/describe/help/render_options.hpp"
#include "cli/describe/help/usage.hpp"

namespace cli {

class Command;

/// What went wrong, or which display ended the parse.
enum class ErrorKind : std::uint8_t {
  UnknownSubcommand,                         ///< a word where a subcommand was expected names none
  UnknownArgument,                           ///< an option or flag the command does not declare
  InvalidValue,                              ///< a value that its kind rejects, or an option without its value
  InvalidUtf8,                               ///< a text that is not valid UTF-8
  MissingRequiredArgument,                   ///< a required argument was not given
  MissingSubcommand,                         ///< a command that needs a subcommand got none
  ArgumentConflict,                          ///< a declared conflict, or the same option twice
  UnexpectedValue,                           ///< a value for a flag, or a positional word too many
  DisplayHelp,                               ///< help asked for (-h, --help, `help`)
  DisplayHelpOnMissingArgumentOrSubcommand,  ///< nothing after a command that wants something
  DisplayVersion,                            ///< the version line asked for (-V, --version)
  OutOfMemory,                               ///< the command line needs more memory than there is
};

/// The enumerator's name, e.g. "InvalidValue".
std::string_view to_string(ErrorKind kind);

/// The exit status after a usage error, or after help shown because the
/// command line stopped where more was needed.
inline constexpr int usage_error_status = 2;
/// The exit status when memory ran out (EX_OSERR of sysexits.h).
inline constexpr int out_of_memory_status = 71;

/// A usage error or a display: what it is made of, and its layout.
class Error {
 public:
  /// A usage error not yet placed: its text is the plain message. Also the
  /// version display, whose message is its line.
  Error(ErrorKind kind, std::string message);
  /// A help display of `page` (kind DisplayHelp or DisplayHelpOnMissingArgumentOrSubcommand).
  Error(ErrorKind kind, HelpPage page, const RenderOptions& options = {});
  // Copied, moved and destroyed out of line: with its usage and help page an
  // error is many members, which every function that hands one on would
  // otherwise spell out.
  Error(const Error& other);                 ///< a copy of `other`
  Error(Error&& other) noexcept;             ///< takes over `other`
  Error& operator=(const Error& other);      ///< becomes a copy of `other`
  Error& operator=(Error&& other) noexcept;  ///< takes over `other`
  ~Error();                                  ///< frees what it holds

  /// A suggestion shown under the message, e.g. "a similar subcommand exists: 'setup'".
  Error& with_tip(std::string tip);
  /// What the error is about, for programs that read it (never shown): the
  /// argument as messages name it ("--timeout <TIMEOUT>") and the word typed.
  Error& with_subject(std::optional<std::string> argument, std::optional<std::string> word);
  /// The word a tip suggests instead of the one typed ("setup").
  Error& with_suggestion(std::string word);

  /// Places a usage error at `command` (named as typed by `command_path`, e.g.
  /// "vorn live start"): its text gains that command's usage line and a hint
  /// at --help, laid out for `options`. Displays are not moved.
  Error& at(const Command& command, std::string_view command_path, const RenderOptions& options = {});

  /// Names the program whose command line this is about, as its text shows
  /// it: the name under which report() writes the lines of its own ("vorn:
  /// cannot write to standard output: ..."). cli::parse names every error it
  /// returns; an error made elsewhere keeps no name until given one.
  Error& with_program(std::string_view name);

  /// The whole text laid out for `options`: heading, message, tip, usage and
  /// hint; a display's page or version line.
  [[nodiscard]] std::string render(const RenderOptions& options) const;

  /// What went wrong, or which display this is.
  [[nodiscard]] ErrorKind kind() const { return kind_; }
  /// The message alone; for a display, its text.
  [[nodiscard]] const std::string& message() const { return message_; }
  /// The suggestion shown under the message, if any (with_tip()).
  [[nodiscard]] const std::optional<std::string>& tip() const { return tip_; }
  /// The argument the error is about, as messages name it ("--timeout <TIMEOUT>"), if any.
  [[nodiscard]] const std::optional<std::string>& argument() const { return subject().argument; }
  /// The word the error is about, as typed, if any.
  [[nodiscard]] const std::optional<std::string>& word() const { return subject().word; }
  /// The word a tip suggests instead of the one typed, if any.
  [[nodiscard]] const std::optional<std::string>& suggestion() const { return subject().suggestion; }
  /// The usage line of the command the error was placed at (at()); none before.
  [[nodiscard]] const std::optional<Usage>& usage() const { return usage_; }
  /// A help display's page; none for other kinds.
  [[nodiscard]] const std::optional<HelpPage>& help_page() const { return help_; }
  /// The program's name as the parse showed it ("vorn"), or empty.
  [[nodiscard]] const std::string& program() const { return program_; }
  /// What to print as it was laid out when placed, or the plain message before.
  [[nodiscard]] const std::string& text() const { return placed_ ? *placed_ : message_; }
  /// Whether this is help or the version rather than a usage error.
  [[nodiscard]] bool is_display() const;
  /// The status a program exits with after this error, as the JSON form's
  /// `exit_status` says: 0 for help and version that were asked for,
  /// out_of_memory_status when memory ran out, usage_error_status otherwise.
  [[nodiscard]] int exit_status() const {
    if (kind_ == ErrorKind::OutOfMemory) return out_of_memory_status;
    return is_display() && kind_ != ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ? 0 : usage_error_status;
  }
  /// The former name of exit_status(), which differs from it only when memory
  /// ran out: usage_error_status there, where exit_status() and the JSON say
  /// out_of_memory_status.
  [[deprecated("use exit_status(), the status the program exits with")]] [[nodiscard]] int exit_code() const {
    return kind_ == ErrorKind::OutOfMemory ? usage_error_status : exit_status();
  }
  /// Help and version go to stdout; everything else, the help shown for an
  /// empty command line included, to stderr.
  [[nodiscard]] bool use_stderr() const { return exit_status() != 0; }
  /// One line, for logs and test failures: Error { kind: ..., message: "..." }.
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
  Subject& writable_subject();
  std::shared_ptr<Subject> subject_;
  std::optional<Usage> usage_;
  std::optional<HelpPage> help_;
  std::optional<std::string> placed_;
  std::string program_;
};

}  // namespace cli
