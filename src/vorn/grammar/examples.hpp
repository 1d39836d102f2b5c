#pragma once
/// @file
/// Command lines that show how vorn is used, for its manual. A test parses
/// each of them, so they stay lines the grammar accepts.

#include <string_view>

namespace vorn {

/// A command line and what it does.
struct UsageExample {
  std::string_view command_line;  ///< words separated by single blanks, no quoting
  std::string_view what;          ///< one sentence
};

/// The examples, in the order the manual shows them.
inline constexpr UsageExample usage_examples[] = {
    {"vorn setup doyle", "Register the perch doyle, listening."},
    {"vorn poll doyle --timeout 2000 --once", "Wait up to two seconds for one message for doyle, then exit."},
    {"vorn send watson doyle --reply-to case-12", "Send watson a message from doyle, in reply to case-12."},
    {"vorn ring watson doyle", "Send watson a message from doyle and wait for the reply."},
    {"vorn list --all --verbose", "List every perch, offline ones too, with its full information."},
    {"vorn live start doyle --period 300", "Start the live agent doyle, waking every 300 seconds."},
    {"vorn live signoff doyle -m done", "Sign the live agent doyle off with a last message."},
    {"vorn new-alarm doyle 10m stand up", "Remind doyle in ten minutes to stand up."},
    {"vorn help live start", "Show the help of a subcommand."},
};

}  // namespace vorn
