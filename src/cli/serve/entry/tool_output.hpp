#pragma once
/// @file
/// What a tool's handler prints, kept until the handler returns: run_tool()
/// then writes it to standard output and standard error with every write
/// checked, and a server that runs the tool for a client (an MCP server)
/// hands it to the client instead.

#include <string>
#include <string_view>
#include <utility>

namespace cli {

/// The text a tool prints for its user, and the text it prints on standard error.
class ToolOutput {
 public:
  /// Adds `text` to what goes to standard output.
  void print(std::string_view text) { printed_ += text; }
  /// The same for a literal.
  void print(const char* text) { printed_ += text; }
  /// The same for a text the handler has made whole: taken over, not copied, when it is the first.
  void print(std::string&& text) {
    if (printed_.empty()) {
      printed_ = std::move(text);
    } else {
      printed_ += text;
    }
  }
  /// Adds `text` to what goes to standard error (a file that could not be read, a warning).
  void print_error(std::string_view text) { errors_ += text; }

  /// Everything printed for standard output, in order.
  [[nodiscard]] const std::string& printed() const { return printed_; }
  /// Everything printed for standard error, in order.
  [[nodiscard]] const std::string& errors() const { return errors_; }

 private:
  std::string printed_;
  std::string errors_;
};

}  // namespace cli
