#pragma once
/// @file
/// How output is laid out.

#include <cstddef>

namespace cli {

/// The width and styles a text is laid out for.
struct RenderOptions {
  /// Wrap help texts at this many columns; 0 never wraps (for pipes, files, tests).
  std::size_t width = 0;
  /// Emphasise headings and the error label with ANSI styles (for terminals).
  bool styled = false;
};

}  // namespace cli
