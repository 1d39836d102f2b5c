/*
 * Holds the parts of an error or display and lays them out as text. For a usage error, at() fills
 * in the usage line and stores one layout in placed_, which text() returns from then on, while
 * render() builds its result anew from the parts. The other setters leave placed_ alone, so a tip
 * has to be added before at() to show in text(). Copies share their subject until one of them
 * changes it.
 */
#include "cli/describe/error/error.hpp"

#include "cli/base/text/escape.hpp"
#include "cli/describe/help/style.hpp"

namespace cli {

std::string_view to_string(ErrorKind kind) {
  // With no default case, a compiler can warn about an enumerator left out; a value outside the
  // enumeration reaches the "?" below.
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
  return "?";
}

Error::Error(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

// The class declares message_ before help_, so it is initialized first: the page is laid out and
// only then moved. Swapping the two members would lay out a moved-from page.
Error::Error(ErrorKind kind, HelpPage page, const RenderOptions& options)
    : kind_(kind), message_(layout_help(page, {})), help_(std::move(page)) {
  // One scan of the plain layout; a page with a control character (rare) is laid out again without it.
  if (holds_control(message_)) {
    replace_page_controls(*help_);
    message_ = layout_help(*help_, {});
  }
  // With width 0 and no styles placed_ stays empty, and text() falls back to the plain message_.
  if (options.width != 0 || options.styled) placed_ = layout_help(*help_, options);
}

bool Error::is_display() const {
  return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ||
         kind_ == ErrorKind::DisplayVersion;
}

Error& Error::with_tip(std::string tip) {
  tip_ = std::move(tip);
  return *this;
}

Error& Error::with_program(std::string_view name) {
  program_ = name;
  return *this;
}

const Error::Subject& Error::subject() const {
  // One empty subject serves the errors that have none, so the accessors can return references
  // without allocating.
  static const Subject none;
  return subject_ ? *subject_ : none;
}

Error::Subject& Error::writable_subject() {
  // Copied only while another error shares it: a copy of this error keeps its own.
  if (!subject_) {
    subject_ = std::make_shared<Subject>();
  } else if (subject_.use_count() > 1) {
    subject_ = std::make_shared<Subject>(*subject_);
  }
  return *subject_;
}

Error& Error::with_subject(std::optional<std::string> argument, std::optional<std::string> word) {
  Subject& subject = writable_subject();
  // Both fields are overwritten, so std::nullopt clears an earlier value; the suggestion is kept.
  subject.argument = std::move(argument);
  subject.word = std::move(word);
  return *this;
}

Error& Error::with_suggestion(std::string word) {
  writable_subject().suggestion = std::move(word);
  return *this;
}

Error& Error::at(const Command& command, std::string_view command_path, const RenderOptions& options) {
  if (is_display()) return *this;
  // The usage has to be set before rendering, as render() returns the bare message while usage_ is
  // empty.
  usage_ = usage_of(command, command_path);
  placed_ = render(options);
  return *this;
}

std::string Error::render(const RenderOptions& options) const {
  if (help_) return layout_help(*help_, options);
  if (is_display() || !usage_) return message_;
  std::string text;
  // The usage line's words, blanks and the fixed texts around them; styles add a few bytes.
  std::size_t size = message_.size() + (tip_ ? tip_->size() : 0) + 80 + (options.styled ? 32 : 0);
  for (const std::string& word : usage_->words) size += word.size() + 1;
  // The sum is an estimate that spares reallocations; a longer text still grows as needed.
  text.reserve(size);
  append_styled(text, "error:", Style::Error, options.styled);
  text += ' ';
  // A tool's own reason for refusing a word may quote it as typed.
  append_for_terminal(text, message_);
  text += '\n';
  if (tip_) {
    text += "\n  ";
    append_styled(text, "tip:", Style::Tip, options.styled);
    text += ' ';
    append_for_terminal(text, *tip_);
    text += '\n';
  }
  text += '\n';
  append_usage(text, *usage_, options);
  text += "\n\nFor more information, try '--help'.\n";
  return text;
}

std::string Error::debug_text() const {
  std::string text = "Error { kind: ";
  text += to_string(kind_);
  text += ", message: \"";
  // Escaping line breaks keeps the output on one line, and escaping quotes and backslashes keeps
  // the end of the message clear: a"b comes out as a\"b.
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
