#pragma once
/// @file
/// A tool as run_tool() runs it: who it is, its command tree, how a command
/// line is parsed and its result printed, and what else it serves.
///
/// A tool hands run_tool() one of three things (run_tool.hpp): its tree and a
/// handler of the matches, its root record type and a handler of the record,
/// or a ParsedTool (a parse of its own: vorn's arena-backed parse). Each
/// becomes a Program, the building block the entry's modes read; a server
/// of the engine (the MCP server) runs calls through Program::run.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/declare/tool_info.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/serve/entry/tool_output.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"

namespace cli {

/// How a parsed command line's result is printed.
enum class OutputForm : std::uint8_t {
  Text,  ///< as the tool prints for a person
  Json,  ///< as the tool's JSON form, where it has one (`<TOOL>_OUTPUT=json`)
};

/// Parses `args` (program name first); when they parse, prints the result
/// into `output` in `form` and returns the tool's exit status. A usage error
/// or a display (help, version) is returned as the error, for the caller to
/// print as the terminal rules (or the JSON form) say.
using ToolRun =
    std::function<Result<int, Error>(std::span<const std::string> args, OutputForm form, ToolOutput& output)>;

struct Program;

namespace detail {
struct ModeContext;  // what a mode of run_tool() is handed (modes.hpp)
}  // namespace detail

/// The mode that answers `<TOOL>_MAN=SECTION` (`words`: the arguments after
/// the program's name). The engine's is cli::serve_man_page (man_page_mode.hpp);
/// a tool links it only when it names it, for it is some 40 to 80 KB of code.
using ManPageMode = int (*)(const detail::ModeContext& context, std::string_view section,
                            std::span<const std::string> words);

/// Serves `program` over the Model Context Protocol on standard input and
/// output until standard input ends; returns the exit status. Set as
/// Program::mcp by a tool whose server says more than the engine's own (per
/// tool output schemas, behaviour hints).
using McpServer = int (*)(const Program& program);

/// Everything run_tool() needs to know of a tool.
struct Program {
  /// Who the tool is. The name is the word users type: the name in the
  /// tool's own messages, and the stem of its variables (upper case, '-' as
  /// '_': `my-tool` reads MY_TOOL_COMPLETE); the man page and the MCP
  /// server's serverInfo show the name, about and version.
  ToolInfo tool{};
  /// The command tree, when it is already built; else `declare` builds it.
  const Command* root = nullptr;
  /// Builds the command tree, only when something needs it (completion, the
  /// descriptions, a call): a tool whose parse needs no tree keeps start-up cheap.
  Command (*declare)() = nullptr;
  /// The parse and what follows it, for the command line and for every call.
  ToolRun run{};
  /// The MCP server for `<TOOL>_MCP=stdio`; none: the engine's own
  /// (serve_program_mcp(), program_mcp.hpp).
  McpServer mcp = nullptr;
  /// Serves `<TOOL>_MAN=1`; none: the variable is refused.
  ManPageMode man_page = nullptr;
  /// The JSON Schema of the result's JSON form (one document), for servers
  /// that describe their output (an MCP tool's outputSchema); empty when the
  /// tool has no JSON form of its result.
  std::function<std::string()> result_schema{};
  /// What `<TOOL>_DESCRIBE=tools` and the MCP server's tools/list add to the
  /// tree's own words: a lead before each tool's about text, descriptions of
  /// parameters without help.
  ToolDescriptions descriptions{};

  /// The command tree: `root`, or the tree `declare` builds into `storage`.
  [[nodiscard]] const Command& tree(std::optional<Command>& storage) const {
    if (root != nullptr) return *root;
    if (!storage) storage.emplace(declare());
    return *storage;
  }
};

/// A tool that parses into a type of its own. Each part is a plain function
/// (a lambda without captures converts), so describing a tool costs no memory
/// and a ParsedTool can be a constant.
template <class Parsed>
struct ParsedTool {
  /// Who the tool is (its name, about and version).
  ToolInfo tool{};
  /// Builds the command tree, only when something needs it (completion, the
  /// descriptions, a call, the man page).
  Command (*declare)() = nullptr;
  /// The parse: program name first; a usage error or display as the error.
  Result<Parsed, Error> (*parse)(std::span<const std::string> args) = nullptr;
  /// Acts on a parsed command line: prints into the output, returns the exit status.
  int (*handle)(Parsed& parsed, ToolOutput& output) = nullptr;
  /// The result as one JSON document, without a line feed (`<TOOL>_OUTPUT=json`
  /// prints it and a line feed instead of running the handler); null when the
  /// tool has none, and the handler runs under `<TOOL>_OUTPUT=json` too.
  std::string (*json)(const Parsed& parsed) = nullptr;
  /// The JSON Schema of that document (Program::result_schema); null for none.
  std::string (*schema)() = nullptr;
  /// The MCP server for `<TOOL>_MCP=stdio`; null: the engine's own.
  McpServer mcp = nullptr;
  /// Serves `<TOOL>_MAN=1` (cli::serve_man_page); null: the variable is refused.
  ManPageMode man_page = nullptr;
  /// What its tools' descriptions add to the tree's words (Program::descriptions).
  ToolDescriptions descriptions{};
};

/// What a tool asks run_tool() to serve where serving it costs size: the
/// last, optional argument of run_tool() (`{.man_page = cli::serve_man_page}`).
struct Serves {
  /// Serves `<TOOL>_MAN=1` (cli::serve_man_page); null: the variable is refused.
  ManPageMode man_page = nullptr;
};

/// The ToolRun of `tool`, which must outlive it (it is kept by reference).
template <class Parsed>
[[nodiscard]] ToolRun tool_run(const ParsedTool<Parsed>& tool) {
  return [&tool](std::span<const std::string> args, OutputForm form, ToolOutput& output) -> Result<int, Error> {
    Result<Parsed, Error> parsed = tool.parse(args);
    if (!parsed) return Unexpected(std::move(parsed.error()));
    if (form == OutputForm::Json && tool.json != nullptr) {
      output.print(tool.json(*parsed) + "\n");
      return 0;
    }
    return tool.handle(*parsed, output);
  };
}

/// What a records layer gives for the root record type `Layer::Root` of a
/// tool declared by records: who the tool is, the tree it derives, the parse into the record,
/// the record's JSON form and its JSON Schema.
template <class Layer>
concept RecordsLayer = requires(std::span<const std::string> args, const typename Layer::Root& root) {
  { Layer::tool } -> std::convertible_to<ToolInfo>;
  { Layer::declare() } -> std::same_as<Command>;
  { Layer::parse(args) } -> std::same_as<Result<typename Layer::Root, Error>>;
  { Layer::json(root) } -> std::same_as<std::string>;
  { Layer::schema() } -> std::same_as<std::string>;
};

/// The Program of `tool`, which must outlive it (it is kept by reference).
template <class Parsed>
[[nodiscard]] Program program_of(const ParsedTool<Parsed>& tool) {
  std::function<std::string()> schema;
  if (tool.schema != nullptr) schema = tool.schema;
  return Program{.tool = tool.tool,
                 .declare = tool.declare,
                 .run = tool_run(tool),
                 .mcp = tool.mcp,
                 .man_page = tool.man_page,
                 .result_schema = schema,
                 .descriptions = tool.descriptions};
}

/// The ParsedTool of a tool declared by records: `Layer` gives who the tool
/// is, the tree, the parse, the JSON form and the schema; `handle` acts on
/// the parsed record; `serves`, what else it serves.
template <RecordsLayer Layer>
[[nodiscard]] constexpr ParsedTool<typename Layer::Root> records_tool(int (*handle)(typename Layer::Root& record,
                                                                                    ToolOutput& output),
                                                                      const Serves& serves = {}) {
  return ParsedTool<typename Layer::Root>{.tool = Layer::tool,
                                          .declare = Layer::declare,
                                          .parse = Layer::parse,
                                          .handle = handle,
                                          .json = Layer::json,
                                          .schema = Layer::schema,
                                          .man_page = serves.man_page};
}

}  // namespace cli
