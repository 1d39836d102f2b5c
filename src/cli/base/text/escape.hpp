#pragma once
/// @file
/// How the program shows text it was given: one rule for the words quoted in
/// messages, the program name in usage lines and the texts of the record form;
/// and how help and error texts are kept from driving the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

/// Whether a character is written as itself: not when it attaches to the
/// character before it (Grapheme_Extend: it would seem to belong to a quote or
/// an escape), nor when it is invisible, moves or breaks the line, or is not a
/// character at all (controls, format characters such as bidi overrides and
/// zero-width ones, line and paragraph separators, spaces other than the ASCII
/// space, surrogates, private-use and unassigned code points).
[[nodiscard]] bool prints_as_itself(char32_t c);

/// How append_escaped() writes a text.
struct EscapeOptions {
  /// ASCII characters written with a backslash before them, such as the
  /// quote that encloses the text.
  std::string_view backslashed;
  /// At most this many bytes are appended, whole characters (or escapes) only.
  std::size_t room = std::string::npos;
};

/// Appends `text` to `out` as one line of visible characters: tab, carriage
/// return, line feed and NUL as `\t` `\r` `\n` `\0`, every other character
/// that does not print as itself as `\u{hex}` (lowercase, no leading zeros),
/// each byte of an ill-formed UTF-8 sequence as `\xHH`. Returns how many bytes
/// of `text` were shown: all of them unless `room` ran out.
std::size_t append_escaped(std::string& out, std::string_view text, const EscapeOptions& options = {});

/// `text` escaped with the defaults above.
[[nodiscard]] std::string escaped(std::string_view text);

/// A word typed by a user, in single quotes, safe to print on a terminal:
/// escaped as append_escaped does (quotes and backslashes stay as typed), and
/// cut after 200 bytes of what it shows, between characters, with "...".
[[nodiscard]] std::string quoted(std::string_view word);

/// Appends `text` to `out` safe to write to a terminal with its lines kept,
/// as help pages and error messages are written: a tab as a space, every
/// other control character (C0 but the line feed, and DEL) as U+FFFD, as on
/// the man page, so that no text can move the cursor, restyle or retitle the
/// terminal. Text without a control is appended as it is.
void append_for_terminal(std::string& out, std::string_view text);

/// Whether `text` holds a character that append_for_terminal() replaces.
[[nodiscard]] bool holds_control(std::string_view text);

/// `text` as append_for_terminal() writes it, in place; whether it changed.
bool replace_controls(std::string& text);

}  // namespace cli
