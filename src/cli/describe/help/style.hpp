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

/// A text built piece by piece, each piece with its style.
class StyledText {
 public:
  /// With `styled` false, styles are left out and the text stays plain.
  explicit StyledText(bool styled) : styled_(styled) {}

  /// Appends `text` in `style`.
  StyledText& add(std::string_view text, Style style = Style::Plain) {
    const std::string_view code = code_of(style);
    if (styled_ && !code.empty() && !text.empty()) {
      text_ += code;
      text_ += text;
      text_ += "\x1b[0m";
    } else {
      text_ += text;
    }
    width_ += display_width(text);
    return *this;
  }

  /// The text, with the styles' escape sequences if styled.
  [[nodiscard]] const std::string& str() const { return text_; }
  /// Columns on a terminal; escape sequences take none.
  [[nodiscard]] std::size_t width() const { return width_; }

 private:
  static std::string_view code_of(Style style) {
    switch (style) {
      case Style::Heading: return "\x1b[1m\x1b[4m";
      case Style::Literal: return "\x1b[1m";
      case Style::Error: return "\x1b[1m\x1b[31m";
      case Style::Tip: return "\x1b[32m";
      case Style::Plain: break;
    }
    return {};
  }

  bool styled_;
  std::string text_;
  std::size_t width_ = 0;
};

}  // namespace cli
