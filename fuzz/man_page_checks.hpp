#pragma once
// What a manual page (cli/describe/man_page/man_page.hpp) of a drawn grammar
// must hold, for the fuzz target and the lint test's sample alike:
//  - every line that roff reads as a request ('.' or '\'' first) is one of
//    the man(7) macros the writer uses, so that no text became a request;
//  - every backslash starts an escape the writer uses (\e \- \& \fB \fI \fR
//    \(xx \[uXXXX]), so that no text became an escape, and no line holds
//    a control character (a tab included);
//  - every visible command below the root has one section (.SS) naming its
//    path, hidden ones (and those below them) none; the COMMANDS list names
//    each visible command once;
//  - in each command's part of the page (the root's OPTIONS, the others'
//    sections) each of its named arguments has one entry, with each of its
//    spellings, and its positionals as many entries as it has.
// Returns what is wrong, or an empty text.

#include <string>

#include "cli/describe/man_page/man_page.hpp"
#include "engine_model/drawn_grammar.hpp"

namespace man_page_checks {

[[nodiscard]] std::string problems(const engine_model::DrawnCommand& drawn, const std::string& page);

// The page of `drawn` as the checks and the sample write it.
[[nodiscard]] std::string page_of(const engine_model::DrawnCommand& drawn);

}  // namespace man_page_checks
