#pragma once
// The parts of a help page that only some grammars declare: sections under
// an argument's own heading, the entry of a negatable flag or a collected
// option, and the "[env: NAME]" mark. Internal to the help page.

#include <span>
#include <string>
#include <string_view>

#include "cli/declare/command.hpp"
#include "cli/describe/help/help_page.hpp"

namespace cli {

// "-m, --message <MESSAGE>", built in pieces (help_page.cpp).
[[nodiscard]] HelpEntry named_entry(char short_name, std::string_view long_name, std::string_view value_name,
                                    std::string help);

// A named argument's entry: its names and value name, "--color, --no-color"
// for a negatable flag, "<TAG>..." for a collected option.
[[nodiscard]] HelpEntry arg_entry(const Arg& arg, std::span<const Deprecation> deprecations = {});

// A section per heading the arguments declare, in the order first declared,
// after the sections every page has; the global arguments of the commands
// above (`globals`) stand under their headings as on their own command's page.
void add_heading_sections(HelpPage& page, const Command& command, std::span<const Arg* const> globals);

// Appends " [env: NAME]" (or "[env: NAME]" to an empty help).
void append_env(std::string& help, const Arg& arg);

}  // namespace cli
