// vorn-gen: writes the man page of vorn to stdout (vorn-gen man DATE), or the
// JSON Schema of its records (vorn-gen record-schema).

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "cli/describe/man_page/man_page.hpp"
#include "cli/describe/terminal/terminal.hpp"
#include "json_indent.hpp"
#include "vorn/grammar/examples.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form_schema.hpp"

namespace {

// The terminating null matters: main hands usage.data() to std::fputs, which reads up to it. A
// view of a whole literal has one, while a view cut from a longer string would print past its end.
constexpr std::string_view usage = "usage: vorn-gen man DATE | vorn-gen record-schema\n";

// Statuses other than 0 are turned into text from the cli constants, so a changed constant reaches
// the page by itself. The descriptions are plain text here and have to be kept in step by hand.
std::vector<cli::ManItem> exit_statuses() {
  return {
      {"0", "A command line that parses: its record was printed. Also after help or the version that was asked for."},
      {std::to_string(cli::usage_error_status),
       "A usage error, or the help shown because the command line stopped where more was needed."},
      {std::to_string(cli::out_of_memory_status), "Memory ran out."},
      {std::to_string(cli::write_failure_status),
       "The output could not be written (a full disk, a closed standard output). When the reader of a pipe has "
       "gone, the program ends quietly, as other tools do on SIGPIPE."},
  };
}

// Builds the list in two parts: first the entries of cli::terminal_environment in table order,
// then the four variables named by vorn's own constants.
std::vector<cli::ManItem> environment() {
  std::vector<cli::ManItem> items;
  // A variable added to the table gets its entry without a change here.
  for (const cli::EnvironmentVariable& variable : cli::terminal_environment) {
    items.push_back({std::string(variable.name), std::string(variable.effect)});
  }
  items.push_back({std::string(vorn::completion_variable),
                   "bash, zsh or fish: print that shell's completion script, or answer its request (see "
                   "COMPLETION)."});
  // Only the name comes from a constant. The effect, with its list of JSON keys, is written out
  // here and must be edited when the output changes.
  items.push_back({std::string(vorn::output_variable),
                   "json: print the record as one JSON document on standard output; a usage error as one JSON object "
                   "(kind, message, argument, word, index, suggestion, tip, usage, exit_status) on standard error; "
                   "help and the version as {\"kind\", \"text\", \"exit_status\"}. The exit status is as without it."});
  items.push_back({std::string(vorn::describe_variable),
                   "json: print the grammar of vorn, or of the command named by the arguments, as one JSON document. "
                   "tools: print one tool description, with a JSON Schema of its parameters, per subcommand that "
                   "does something."});
  items.push_back({std::string(vorn::call_variable),
                   "json: read a tool call {\"tool\": NAME, \"arguments\": {...}} from standard input and parse the "
                   "command line it stands for, with no arguments on the command line itself."});
  return items;
}

// Copies vorn::usage_examples one to one and in order, so an example is added or reworded in that
// table, not here.
std::vector<cli::ManItem> examples() {
  std::vector<cli::ManItem> items;
  for (const vorn::UsageExample& example : vorn::usage_examples) {
    items.push_back({std::string(example.command_line), std::string(example.what)});
  }
  return items;
}

// Standard output byte for byte (no CRLF on Windows): 0, or 1 when it could not be written.
int write_out(const std::string& text) { return cli::emit(1, text, "vorn-gen") == 0 ? 0 : 1; }

}  // namespace

// Returns 0 when the output was written, 1 when writing failed and 2 for a wrong command line,
// which prints the usage to stderr and nothing to stdout.
int main(int argc, char** argv) {
  // Has to come before the argc != 3 test, which would turn this one-word form away. A lone "man"
  // has argc 2 as well, fails the comparison and ends in the usage message there.
  if (argc == 2 && std::string_view(argv[1]) == "record-schema") {
    return write_out(cligen::indented_json(vorn::record_schema()));
  }
  if (argc != 3) {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  // From here on argv[1] and argv[2] both exist. The word itself is compared only after the
  // grammar and the page's data are built.
  const std::string_view format = argv[1];
  // [man-page]
  const cli::Command root = vorn::build_root_command();
  // Designated initializers must follow the order in which ManPageInfo declares its members. The
  // date is taken as typed, not from the clock, so a page can be generated again with the same
  // date.
  const cli::ManPageInfo program{.tool = vorn::tool_info,
                                 .completion_variable = std::string(vorn::completion_variable),
                                 .date = argv[2],
                                 .exit_statuses = exit_statuses(),
                                 .environment = environment(),
                                 .examples = examples()};
  // [man-page]
  std::string output;
  if (format == "man") {
    output = cli::man_page(root, program);
  } else {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  return write_out(output);
}
