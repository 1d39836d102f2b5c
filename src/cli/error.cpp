/*
 * Turns a failed parse, or a help or version display that ended one, into printable text. An error
 * starts with a plain message, may gain a tip, and is then rendered against a command. The tip has
 * to be set before rendering, because the rendered text is a snapshot that later tips do not
 * change.
 */
#include "cli/error.hpp"

#include "cli/output.hpp"

namespace cli {

std::string_view to_string(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::UnknownSubcommand: return "UnknownSubcommand";
    case ErrorKind::UnknownArgument: return "UnknownArgument";
    case ErrorKind::InvalidValue: return "InvalidValue";
    case ErrorKind::InvalidUtf8: return "InvalidUtf8";
    case ErrorKind::MissingRequiredArgument: return "MissingRequiredArgument";
    case ErrorKind::MissingSubcommand: return "MissingSubcommand";
    case ErrorKind::ArgumentConflict: return "ArgumentConflict";
    case ErrorKind::UnexpectedValue: return "UnexpectedValue";
    case ErrorKind::DisplayHelp: return "DisplayHelp";
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand: return "DisplayHelpOnMissingArgumentOrSubcommand";
    case ErrorKind::DisplayVersion: return "DisplayVersion";
    case ErrorKind::OutOfMemory: return "OutOfMemory";
  }
  // Reached only when a value outside the enumerators was cast to the type.
  return "?";
}

Error::Error(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

bool Error::is_display() const {
  return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ||
         kind_ == ErrorKind::DisplayVersion;
}

Error& Error::with_tip(std::string tip) {
  tip_ = std::move(tip);
  return *this;
}

Error& Error::render(const Command& command, std::string_view command_path, const RenderOptions& options) {
  if (is_display()) {
    rendered_.reset();  // a display's message is already its text
  } else {
    // Replaces the result of an earlier render, so the last command and options given decide what
    // text() returns.
    rendered_ = render_error(message_, tip_, command, command_path, options);
  }
  return *this;
}

// Escapes the message so that its closing quote stays recognisable: a"b is written as a\"b. Other
// control bytes pass through unchanged.
std::string Error::debug_text() const {
  std::string text = "Error { kind: ";
  text += to_string(kind_);
  text += ", message: \"";
  for (char c : message_) {
    switch (c) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      default: text += c;
    }
  }
  text += "\" }";
  return text;
}

}  // namespace cli
