#pragma once
/// @file
/// Every error the engine makes, one constructor per fault, with its wording.
/// The parser, the value checks and the layers above (a conversion from
/// matches, a parse entry) all build their errors here, so that one fault
/// reads the same wherever it arises. Words the user typed are quoted with
/// cli::quoted; argument names come as display_name() shows them.

#include <span>
#include <string>
#include <string_view>

#include "cli/describe/error/error.hpp"
#include "cli/describe/help/help_page.hpp"

/// The constructors of every error the engine makes (see the file's comment).
namespace cli::errors {

/// UnknownSubcommand: "the subcommand 'x' wasn't recognized".
[[nodiscard]] Error unknown_subcommand(std::string_view word);
/// UnknownArgument: "unexpected argument '--x' found".
[[nodiscard]] Error unknown_argument(std::string_view typed);
/// UnexpectedValue: a positional word that no argument takes.
[[nodiscard]] Error unexpected_positional(std::string_view word);
/// UnexpectedValue: "the flag '--once' takes no value, but 'yes' was given".
[[nodiscard]] Error flag_with_value(std::string_view flag, std::string_view value);
/// InvalidValue: an option at the end of the line, or before a word that looks like an option.
[[nodiscard]] Error missing_value(std::string_view option);
/// InvalidValue: "invalid value 'x' for '--timeout <TIMEOUT>': <why>".
[[nodiscard]] Error invalid_value(std::string_view word, std::string_view argument, std::string_view why);
/// InvalidUtf8: a text argument given bytes that are not UTF-8.
[[nodiscard]] Error invalid_utf8(std::string_view word, std::string_view argument);
/// ArgumentConflict: the same option or flag twice.
[[nodiscard]] Error repeated_argument(std::string_view argument);
/// ArgumentConflict: two arguments declared as exclusive, the later one first.
[[nodiscard]] Error conflicting_arguments(std::string_view later, std::string_view earlier);
/// MissingRequiredArgument: "the following required argument was not provided: <ID>"; several are listed.
[[nodiscard]] Error missing_required_arguments(std::span<const std::string> arguments);
/// MissingRequiredArgument: a required group of which nothing was given, its members as display_name() shows them:
/// "one of the following arguments is required but none was provided: --json, --csv <FILE>". A group of one
/// member reads as that argument missing.
[[nodiscard]] Error missing_group_member(std::span<const std::string> members);
/// MissingRequiredArgument: "the argument '--remind <WHEN>' requires '--due <DATE>', which was not provided".
[[nodiscard]] Error missing_needed(std::string_view argument, std::string_view needed);
/// MissingRequiredArgument: "the argument '--due <DATE>' is required unless '--someday' is given"; with
/// several alternatives, "unless one of '--someday', '--never' is given".
[[nodiscard]] Error missing_required_unless(std::string_view argument, std::span<const std::string> alternatives);
/// MissingSubcommand: a command that needs a subcommand got none.
[[nodiscard]] Error missing_subcommand();
/// OutOfMemory: "out of memory", short enough that making it needs no memory.
[[nodiscard]] Error out_of_memory() noexcept;

/// Displays: the help of a command (asked for, or shown because nothing
/// followed a command that needs more) and the version line. `asked` picks
/// DisplayHelp over DisplayHelpOnMissingArgumentOrSubcommand.
[[nodiscard]] Error help(HelpPage page, bool asked, const RenderOptions& options);
/// DisplayVersion: `line` is the version line as render_version() gives it.
[[nodiscard]] Error version(std::string line);

/// The reasons invalid_value gives.
namespace why {
/// For a word that is not a whole number.
inline constexpr std::string_view not_a_number = "expected a whole number in decimal digits";
/// For a flag's environment variable that holds neither true nor false.
inline constexpr std::string_view not_a_switch = "expected true or false (or 1, 0, yes, no, on, off)";
/// For an empty path.
inline constexpr std::string_view empty_path = "a path cannot be empty";
/// For a word that is not a number in decimal notation (kind f64).
inline constexpr std::string_view not_a_decimal = "expected a number in decimal notation, such as 2.5 or -1e3";
/// For "nan", "inf" and their spellings (kind f64).
inline constexpr std::string_view not_finite = "the number must be finite";
/// For a floating-point number that rounds to zero though it is not zero.
inline constexpr std::string_view too_close_to_zero = "the number is too close to zero to be told apart from it";
/// "the number is too large (at most N)", N being `largest`.
[[nodiscard]] std::string too_large(std::string_view largest);
/// "the number is too small (at least N)", N being `smallest`.
[[nodiscard]] std::string too_small(std::string_view smallest);
/// "expected one of GET, HEAD, POST": the values a choice takes, in their order.
[[nodiscard]] std::string not_a_choice(std::span<const std::string_view> values);
}  // namespace why

/// Tips, shown under a message.
namespace tip {
/// "a similar subcommand exists: 'setup'", naming the closest subcommand.
[[nodiscard]] std::string similar_subcommand(std::string_view name);
/// The same for an option, e.g. "a similar argument exists: '--timeout'".
[[nodiscard]] std::string similar_argument(std::string_view typed);
/// "a similar value exists: 'GET'", naming the closest of an argument's values.
[[nodiscard]] std::string similar_value(std::string_view value);
/// `to pass '-5' as a value, use '-- -5'`
[[nodiscard]] std::string value_after_dash_dash(std::string_view word);
/// `to pass '-5' as its value, use '--period=-5'`
[[nodiscard]] std::string attached_value(std::string_view option, std::string_view value);
/// "the value comes from the environment variable 'NOTES_LIMIT'", under an invalid value read there.
[[nodiscard]] std::string from_environment(std::string_view variable);
/// `to print the version, use 'vorn --version'`, where a subcommand was given -V/--version.
[[nodiscard]] std::string version_of_program(std::string_view program);
}  // namespace tip

}  // namespace cli::errors
