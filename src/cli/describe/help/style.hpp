#pragma once
/// @file
/// Text that carries ANSI styles when asked to, and knows its width without them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/base/text/display_width.hpp"

namespace cli {

/// How a piece of text is shown on a terminal.
enum class Style : std::uint8_t {
  Plain,    ///< as it is
  Heading,  ///< bold, underlined
  Literal,  ///< bold: what the user types, e.g. a subcommand or option name
  Error,    ///< bold red
  Tip,      ///< green
};

/// The escape sequence that starts `style` on a terminal; none for Plain.
[[nodiscard]] constexpr std::string_view style_code(Style style) {
  switch (style) {
    case Style::Heading: return "\x1b[1m\x1b[4m";
    case Style::Literal: return "\x1b[1m";
    case Style::Error: return "\x1b[1m\x1b[31m";
    case Style::Tip: return "\x1b[32m";
    case Style::Plain: break;
  }
  return {};
}

/// Appends `text` to `out` in `style`, or plain when `styled` is false, as
/// StyledText::add() does, without a text of its own.
inline void append_styled(std::string& out, std::string_view text, Style style, bool styled) {
  const std::string_view code = style_code(style);
  if (styled && !code.empty() && !text.empty()) {
    out += code;
    out += text;
    out += "\x1b[0m";
  } else {
    out += text;
  }
}

/// A text built piece by piece, each piece with its style.
class StyledText {
 public:
  /// With `styled` false, styles are left out and the text stays plain.
  explicit StyledText(bool styled) : styled_(styled) {}

  /// Appends `text` in `style`.
  StyledText& add(std::string_view text, Style style = Style::Plain) {
    append_styled(text_, text, style, styled_);
    width_ += display_width(text);
    return *this;
  }

  /// The text, with the styles' escape sequences if styled.
  [[nodiscard]] const std::string& str() const { return text_; }
  /// Columns on a terminal; escape sequences take none.
  [[nodiscard]] std::size_t width() const { return width_; }

 private:
  bool styled_;
  std::string text_;
  std::size_t width_ = 0;
};

}  // namespace cli
