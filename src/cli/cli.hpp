#pragma once
/// @file
/// The engine in one include: every header installed with the engine.
///
/// Declare a command line, parse it, read what it matched, show errors and
/// help, serve shell completion, print for a terminal, answer programs in
/// JSON. The headers are included lowest layer first.

// C++20 or later, said once: without it the headers below fail by the
// hundred, none of the errors naming the cause. (MSVC keeps __cplusplus at
// 199711L unless asked otherwise; _MSVC_LANG holds its standard.)
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error \
    "the vorn command-line engine needs C++20 or later: compile with -std=c++20 (with CMake, linking vorn::cli_engine asks for it)"
#else

// cli::Result and cli::Unexpected: a value or an error, the return of every call that can fail.
#include "cli/base/types/result.hpp"
// The storage behind a command's lists (borrowed or owned); used through cli::Command.
#include "cli/base/types/borrowed_list.hpp"
// cli::path_from_text and cli::path_text: paths as text, the same on every platform.
#include "cli/base/platform/path_text.hpp"
// cli::read_bytes, cli::write_bytes, cli::close_stream: a file descriptor byte for byte, on every platform.
#include "cli/base/platform/streams.hpp"
// cli::display_width: how many terminal columns a text takes.
#include "cli/base/text/display_width.hpp"
// cli::quoted and cli::escaped: words the user typed, shown safely in a tool's own messages.
#include "cli/base/text/escape.hpp"
// cli::JsonWriter: JSON text written, strings under the lossless bytes rule.
#include "cli/base/json/json_writer.hpp"
// cli::JsonValue and cli::read_json: JSON text read into a tree of values.
#include "cli/base/json/json_number.hpp"
#include "cli/base/json/json_reader.hpp"
// cli::ValueKind and cli::Value: the kinds of value an argument holds (text, path, u64, u32, flag).
#include "cli/declare/custom_value.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"
// cli::write_bound: one end of a number range as a JSON number.
#include "cli/declare/bound_json.hpp"
// cli::IdList: the ids a relation between arguments names, several or one.
#include "cli/declare/id_list.hpp"
// cli::Arg and cli::ArgGroup: one argument, and a group that constrains its members.
#include "cli/declare/arg.hpp"
// cli::Command: a command with its arguments, groups, aliases and subcommands.
#include "cli/declare/command.hpp"
// What a command reads beyond its command line: config files (cli::ConfigFiles),
// response files, external subcommands, and what it still reads but means to drop (cli::Deprecation).
#include "cli/declare/command_layers.hpp"
#include "cli/declare/config_files.hpp"
#include "cli/declare/deprecation.hpp"
// cli::ToolInfo: a tool's name, about line and version, said once.
#include "cli/declare/tool_info.hpp"
// cli::RenderOptions: the width and styles output is laid out for.
#include "cli/describe/help/render_options.hpp"
// cli::Style and cli::StyledText: text styled as the engine's own headings and labels are.
#include "cli/describe/help/style.hpp"
// cli::display_name: how messages and help name an argument ("--timeout <MS>", "<ID>").
#include "cli/describe/help/arg_name.hpp"
// cli::Usage: a usage line kept as its words.
#include "cli/describe/help/usage.hpp"
// cli::HelpPage: a help page kept as its parts, laid out for any width.
#include "cli/describe/help/help_page.hpp"
// cli::render_help, cli::render_usage, cli::render_version: the texts a command shows, in one call.
#include "cli/describe/help/render.hpp"
// cli::Error and cli::ErrorKind: a failed parse, or a help or version display.
#include "cli/describe/error/error.hpp"
// cli::errors: every error's wording, for a tool's own checks in the same voice.
#include "cli/describe/error/catalogue.hpp"
// cli::Matches: the values a parse found, by argument id, and the subcommand chosen.
#include "cli/parse/values/matches.hpp"
// cli::definition_problems: mistakes in a declared tree, for a tool's unit tests.
#include "cli/parse/check/definition_check.hpp"
// cli::parse and cli::place_at_root: an argument vector matched against a command tree.
#include "cli/parse/read/environment.hpp"
#include "cli/parse/read/parse.hpp"
// cli::ParseArena: the grammar and the matches of a parse on the stack (its
// memory resource is cli::detail::ArenaResource).
#include "cli/parse/read/arena_resource.hpp"
#include "cli/parse/read/parse_arena.hpp"
// cli::expand_response_files and cli::take_warnings: @file words, and the warnings a parse left.
#include "cli/parse/read/response_files.hpp"
#include "cli/parse/read/warnings.hpp"
// cli::record: a tool's structs declared once as its grammar, its conversion, its JSON record and its schema.
#include "cli/record/arg_groups.hpp"
#include "cli/record/conversion.hpp"
#include "cli/record/declaration.hpp"
#include "cli/record/default_check.hpp"
#include "cli/record/field.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/field_table.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/layer.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/record.hpp"
#include "cli/record/schema.hpp"
#include "cli/record/sourced.hpp"
// cli::complete: what may come at the cursor.
#include "cli/serve/completion/complete.hpp"
// cli::registration_script, cli::read_completion_request, cli::render_completion: completion served by the tool.
#include "cli/serve/completion/shell_completion.hpp"
// cli::report, cli::emit, cli::process_environment: printing for a terminal, every write checked.
#include "cli/describe/terminal/terminal.hpp"
// cli::error_json, cli::grammar_json, cli::tools_json, cli::to_argv: errors, the grammar and the tools for
// programs, as JSON, and a tool call turned back into a command line; cli::ToolDescriptions, what a tool adds
// to its tools' descriptions.
#include "cli/serve/json_api/error_json.hpp"
#include "cli/serve/json_api/grammar_json.hpp"
#include "cli/serve/json_api/tool_descriptions.hpp"
#include "cli/serve/json_api/tool_json.hpp"
// cli::man_page: the manual page of a tool, from its tree.
#include "cli/describe/man_page/man_page.hpp"
// Every setting with where its value came from, the settings as a config file, and its JSON Schema.
#include "cli/serve/settings/config_schema.hpp"
#include "cli/serve/settings/settings.hpp"
// cli::McpTool, cli::serve_mcp, cli::McpSession: the tool as a Model Context Protocol server over stdio.
#include "cli/serve/mcp/json_text.hpp"
#include "cli/serve/mcp/mcp_server.hpp"
#include "cli/serve/mcp/mcp_tool.hpp"
// cli::run_tool, cli::Program, cli::ToolOutput: one call that runs a tool and serves completion, the JSON
// modes and its errors; the variables it reads; the stack kept for running out of memory.
#include "cli/serve/entry/program.hpp"
#include "cli/serve/entry/program_mcp.hpp"
// cli::serve_man_page: the man page, served as <TOOL>_MAN=1 where a tool asks for it.
#include "cli/serve/entry/man_page_mode.hpp"
#include "cli/serve/entry/run_tool.hpp"
#include "cli/serve/entry/stack_reserve.hpp"
#include "cli/serve/entry/tool_output.hpp"
#include "cli/serve/entry/tool_variables.hpp"

#endif
