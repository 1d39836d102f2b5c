#pragma once
// UTF-16 as Windows holds text (the command line, file names) and its form as
// bytes. Any sequence of UTF-16 units has one: a lone surrogate, which valid
// UTF-16 never holds, becomes the three bytes that encode its value (the
// generalized UTF-8 called WTF-8), which strict UTF-8 decoding refuses, so a
// text value made of it is refused while a path keeps it and converts back to
// the same units. Compiled on every platform, so that its rules are tested
// everywhere; only the Windows implementation of platform/ calls it.

#include <string>
#include <string_view>
#include <vector>

namespace cli::utf16 {

/// The bytes of `units`: UTF-8, with a lone surrogate as WTF-8 (three bytes).
/// units_of() gives the same units back.
[[nodiscard]] std::string wtf8_of(std::u16string_view units);

/// The units of `bytes`, for a path: UTF-8 and WTF-8 decoded, and each byte
/// that belongs to no well-formed sequence kept as the lone surrogate
/// U+DC80 to U+DCFF that stands for it (as Python's "surrogateescape" does),
/// so that no word is refused or changed.
[[nodiscard]] std::u16string units_of(std::string_view bytes);

/// The bytes of `units` as a path's text: the bytes units_of() read them
/// from, a lone U+DC80 to U+DCFF standing for its byte again, where that
/// reads back as the same units; else wtf8_of(). Either way units_of()
/// gives `units` back.
[[nodiscard]] std::string bytes_of(std::u16string_view units);

/// The words of a command line as the C runtime and CommandLineToArgvW split
/// it. The first word, the program, ends at the first space or tab unless it
/// starts with a quote, and then at the next quote; backslashes are literal
/// there. In later words, spaces and tabs outside quotes separate words; a
/// quote toggles quoting; 2n backslashes before a quote are n backslashes and
/// the quote toggles, 2n+1 are n backslashes and a literal quote; a backslash
/// elsewhere is literal; of consecutive quotes, every third is a literal quote
/// (so `""` inside quotes is a literal quote and quoting ends).
[[nodiscard]] std::vector<std::u16string> split_command_line(std::u16string_view line);

}  // namespace cli::utf16
