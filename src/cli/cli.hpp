#pragma once
/// @file
/// The engine in one include: every header installed with the engine.
///
/// Declare a command line, parse it, read what it matched, show errors and
/// help, serve shell completion, print for a terminal, answer programs in
/// JSON. The headers are included lowest layer first.

// cli::Result and cli::Unexpected: a value or an error, the return of every call that can fail.
#include "cli/util/result.hpp"
// The storage behind a command's lists (borrowed or owned); used through cli::Command.
#include "cli/util/borrowed_list.hpp"
// cli::path_from_text and cli::path_text: paths as text, the same on every platform.
#include "cli/platform/path_text.hpp"
// cli::read_bytes, cli::write_bytes, cli::close_stream: a file descriptor byte for byte, on every platform.
#include "cli/platform/streams.hpp"
// cli::display_width: how many terminal columns a text takes.
#include "cli/text/display_width.hpp"
// cli::quoted and cli::escaped: words the user typed, shown safely in a tool's own messages.
#include "cli/text/escape.hpp"
// cli::JsonWriter: JSON text written, strings under the lossless bytes rule.
#include "cli/json/json_writer.hpp"
// cli::JsonValue and cli::read_json: JSON text read into a tree of values.
#include "cli/json/json_number.hpp"
#include "cli/json/json_reader.hpp"
// cli::ValueKind and cli::Value: the kinds of value an argument holds (text, path, u64, u32, flag).
#include "cli/declare/custom_value.hpp"
#include "cli/declare/value_kind.hpp"
#include "cli/declare/value_rules.hpp"
// cli::write_bound: one end of a number range as a JSON number.
#include "cli/declare/bound_json.hpp"
// cli::Arg and cli::ArgGroup: one argument, and a group that constrains its members.
#include "cli/declare/arg.hpp"
// cli::Command: a command with its arguments, groups, aliases and subcommands.
#include "cli/declare/command.hpp"
// cli::RenderOptions: the width and styles output is laid out for.
#include "cli/output/render_options.hpp"
// cli::Style and cli::StyledText: text styled as the engine's own headings and labels are.
#include "cli/output/style.hpp"
// cli::display_name: how messages and help name an argument ("--timeout <MS>", "<ID>").
#include "cli/output/arg_name.hpp"
// cli::Usage: a usage line kept as its words.
#include "cli/output/usage.hpp"
// cli::HelpPage: a help page kept as its parts, laid out for any width.
#include "cli/output/help_page.hpp"
// cli::render_help, cli::render_usage, cli::render_version: the texts a command shows, in one call.
#include "cli/output/render.hpp"
// cli::Error and cli::ErrorKind: a failed parse, or a help or version display.
#include "cli/error/error.hpp"
// cli::errors: every error's wording, for a tool's own checks in the same voice.
#include "cli/error/catalogue.hpp"
// cli::Matches: the values a parse found, by argument id, and the subcommand chosen.
#include "cli/values/matches.hpp"
// cli::definition_problems: mistakes in a declared tree, for a tool's unit tests.
#include "cli/check/definition_check.hpp"
// cli::parse and cli::place_at_root: an argument vector matched against a command tree.
#include "cli/read/environment.hpp"
#include "cli/read/parse.hpp"
// cli::record: a tool's structs declared once as its grammar, its conversion, its JSON record and its schema.
#include "cli/record/conversion.hpp"
#include "cli/record/declaration.hpp"
#include "cli/record/field.hpp"
#include "cli/record/field_kind.hpp"
#include "cli/record/field_table.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/layer.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/record.hpp"
#include "cli/record/schema.hpp"
// cli::complete: what may come at the cursor.
#include "cli/complete/complete.hpp"
// cli::registration_script, cli::read_completion_request, cli::render_completion: completion served by the tool.
#include "cli/complete/shell_completion.hpp"
// cli::report, cli::emit, cli::process_environment: printing for a terminal, every write checked.
#include "cli/terminal/terminal.hpp"
// cli::error_json, cli::grammar_json, cli::tools_json, cli::to_argv: errors, the grammar and the tools for
// programs, as JSON, and a tool call turned back into a command line.
#include "cli/machine/error_json.hpp"
#include "cli/machine/grammar_json.hpp"
#include "cli/machine/tool_json.hpp"
// cli::man_page: the manual page of a tool, from its tree.
#include "cli/manual/man_page.hpp"
// cli::McpTool, cli::serve_mcp, cli::McpSession: the tool as a Model Context Protocol server over stdio.
#include "cli/mcp/json_text.hpp"
#include "cli/mcp/mcp_server.hpp"
#include "cli/mcp/mcp_tool.hpp"
// cli::run_tool, cli::Program, cli::ToolOutput: one call that runs a tool and serves completion, the JSON
// faces and its errors; the variables it reads; the stack kept for running out of memory.
#include "cli/run/program.hpp"
#include "cli/run/program_mcp.hpp"
#include "cli/run/run_tool.hpp"
#include "cli/run/stack_reserve.hpp"
#include "cli/run/tool_output.hpp"
#include "cli/run/tool_variables.hpp"
