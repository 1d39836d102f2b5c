#pragma once
// For tests of what the program shows: whether a text holds nothing that a
// terminal would act on or hide.

#include <cstddef>
#include <string_view>

#include "cli/base/text/escape.hpp"
#include "cli/base/text/utf8.hpp"

namespace test_support {

// Every character valid UTF-8 that prints as itself, line feeds apart.
inline bool terminal_safe(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const cli::utf8::Decoded c = cli::utf8::decode(text, pos);
    if (!c.valid || (c.code_point != '\n' && !cli::prints_as_itself(c.code_point))) return false;
    pos += c.size;
  }
  return true;
}

}  // namespace test_support
