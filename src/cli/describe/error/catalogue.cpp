/*
 * Turns the details of one fault into an Error whose kind, wording and subject are set together.
 * The usage errors put their message together from fixed text and the caller's views. Where one
 * argument or word is to blame, with_subject() records a copy of it, so the error does not depend
 * on the caller's storage. They leave here unplaced, without a usage line until Error::at() is
 * called on them. The strings under why complete the message of invalid_value(), and those under
 * tip are shown below a message.
 */
#include "cli/describe/error/catalogue.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/base/text/escape.hpp"

namespace cli::errors {
namespace {

// The parts of a message in one string, allocated once: smaller and quicker
// than a chain of operator+, each of which may allocate again.
std::string joined(std::initializer_list<std::string_view> parts) {
  // Two passes over the same parts: the first adds up the sizes, the second copies. For "-- " and
  // "-5" the string is sized to 3 + 2 = 5 and filled with "-- -5". The sum must cover every part
  // copied, since the copy writes through a raw pointer with no bounds check.
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text(size, '\0');
  char* out = text.data();
  for (const std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
  return text;
}

}  // namespace

Error unknown_subcommand(std::string_view word) {
  // Temporaries made inside the braces live until the whole declaration ends, so the views
  // joined() reads stay valid while it copies them.
  Error error{ErrorKind::UnknownSubcommand, joined({"the subcommand ", cli::quoted(word), " wasn't recognized"})};
  error.with_subject(std::nullopt, std::string(word));
  return error;
}

Error unknown_argument(std::string_view typed) {
  Error error{ErrorKind::UnknownArgument, joined({"unexpected argument ", cli::quoted(typed), " found"})};
  error.with_subject(std::nullopt, std::string(typed));
  return error;
}

Error unexpected_positional(std::string_view word) {
  // Reads the same as unknown_argument(); only the kind tells a surplus word from an undeclared
  // option.
  Error error{ErrorKind::UnexpectedValue, joined({"unexpected argument ", cli::quoted(word), " found"})};
  error.with_subject(std::nullopt, std::string(word));
  return error;
}

Error flag_with_value(std::string_view flag, std::string_view value) {
  Error error{ErrorKind::UnexpectedValue,
              joined({"the flag ", cli::quoted(flag), " takes no value, but ", cli::quoted(value), " was given"})};
  error.with_subject(std::string(flag), std::string(value));
  return error;
}

Error missing_value(std::string_view option) {
  Error error{ErrorKind::InvalidValue,
              joined({"a value is required for ", cli::quoted(option), " but none was supplied"})};
  // No value was typed for the option, so word() stays empty.
  error.with_subject(std::string(option), std::nullopt);
  return error;
}

// The reason goes in last and unquoted: with why::too_large("10") the message ends in "the number
// is too large (at most 10)".
Error invalid_value(std::string_view word, std::string_view argument, std::string_view why) {
  Error error{ErrorKind::InvalidValue,
              joined({"invalid value ", cli::quoted(word), " for ", cli::quoted(argument), ": ", why})};
  error.with_subject(std::string(argument), std::string(word));
  return error;
}

Error invalid_utf8(std::string_view word, std::string_view argument) {
  Error error{ErrorKind::InvalidUtf8,
              joined({"invalid value ", cli::quoted(word), " for ", cli::quoted(argument), ": not valid UTF-8"})};
  error.with_subject(std::string(argument), std::string(word));
  return error;
}

Error repeated_argument(std::string_view argument) {
  Error error{ErrorKind::ArgumentConflict,
              joined({"the argument ", cli::quoted(argument), " cannot be used multiple times"})};
  error.with_subject(std::string(argument), std::nullopt);
  return error;
}

Error conflicting_arguments(std::string_view later, std::string_view earlier) {
  Error error{ErrorKind::ArgumentConflict,
              joined({"the argument ", cli::quoted(later), " cannot be used with ", cli::quoted(earlier)})};
  error.with_subject(std::string(later), std::nullopt);
  return error;
}

Error missing_required_arguments(std::span<const std::string> arguments) {
  // A single missing argument gets the singular wording and becomes the subject. With several, no
  // one argument stands for the error, so argument() stays empty and the message lists them.
  if (arguments.size() == 1) {
    Error error{ErrorKind::MissingRequiredArgument,
                joined({"the following required argument was not provided: ", arguments[0]})};
    error.with_subject(arguments[0], std::nullopt);
    return error;
  }
  std::string message = "the following required arguments were not provided:";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    message += i == 0 ? " " : ", ";
    message += arguments[i];
  }
  return {ErrorKind::MissingRequiredArgument, std::move(message)};
}

Error missing_group_member(std::span<const std::string> members) {
  if (members.size() == 1) return missing_required_arguments(members);
  std::string message = "one of the following arguments is required but none was provided:";
  for (std::size_t i = 0; i < members.size(); ++i) {
    message += i == 0 ? " " : ", ";
    message += members[i];
  }
  // No subject here: any one member would satisfy the group, so none is singled out.
  return {ErrorKind::MissingRequiredArgument, std::move(message)};
}

Error missing_needed(std::string_view argument, std::string_view needed) {
  Error error{ErrorKind::MissingRequiredArgument, joined({"the argument ", cli::quoted(argument), " requires ",
                                                          cli::quoted(needed), ", which was not provided"})};
  // The subject is the argument that is absent, not the given one that asks for it.
  error.with_subject(std::string(needed), std::nullopt);
  return error;
}

Error missing_required_unless(std::string_view argument, std::span<const std::string> alternatives) {
  std::string message = joined({"the argument ", cli::quoted(argument), " is required unless "});
  if (alternatives.size() != 1) message += "one of ";
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    if (i > 0) message += ", ";
    message += cli::quoted(alternatives[i]);
  }
  message += " is given";
  Error error{ErrorKind::MissingRequiredArgument, std::move(message)};
  error.with_subject(std::string(argument), std::nullopt);
  return error;
}

Error missing_subcommand() {
  return {ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"};
}

// The text fits std::string's inline buffer: no allocation, so no throw.
Error out_of_memory() noexcept { return {ErrorKind::OutOfMemory, "out of memory"}; }

Error help(HelpPage page, bool asked, const RenderOptions& options) {
  // The kind chosen here also decides how the program ends: DisplayHelp means exit status 0 and
  // stdout, the other kind usage_error_status and stderr.
  return {asked ? ErrorKind::DisplayHelp : ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, std::move(page),
          options};
}

Error version(std::string line) { return {ErrorKind::DisplayVersion, std::move(line)}; }

namespace why {
std::string too_large(std::string_view largest) { return joined({"the number is too large (at most ", largest, ")"}); }
std::string too_small(std::string_view smallest) {
  return joined({"the number is too small (at least ", smallest, ")"});
}
std::string not_a_choice(std::span<const std::string_view> values) {
  std::string why = "expected one of ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The comma goes before each value but the first, so nothing trails after the last one.
    if (i > 0) why += ", ";
    why += values[i];
  }
  return why;
}
}  // namespace why

namespace tip {
std::string similar_subcommand(std::string_view name) {
  return joined({"a similar subcommand exists: ", cli::quoted(name)});
}
std::string similar_argument(std::string_view typed) {
  return joined({"a similar argument exists: ", cli::quoted(typed)});
}
std::string similar_value(std::string_view value) { return joined({"a similar value exists: ", cli::quoted(value)}); }
std::string value_after_dash_dash(std::string_view word) {
  // The inner call builds the whole of "-- -5" first, so that one pair of quotes encloses both the
  // dashes and the word. Its result lives until the outer call has copied it.
  return joined({"to pass ", cli::quoted(word), " as a value, use ", cli::quoted(joined({"-- ", word}))});
}
std::string attached_value(std::string_view option, std::string_view value) {
  // The option has to come as its bare spelling, such as "--period", because "=" and the value
  // follow it directly; a display name with a placeholder would end up inside the suggested word.
  return joined({"to pass ", cli::quoted(value), " as its value, use ", cli::quoted(joined({option, "=", value}))});
}
std::string from_environment(std::string_view variable) {
  return joined({"the value comes from the environment variable ", cli::quoted(variable)});
}
std::string version_of_program(std::string_view program) {
  return joined({"to print the version, use ", cli::quoted(joined({program, " --version"}))});
}
}  // namespace tip

}  // namespace cli::errors
