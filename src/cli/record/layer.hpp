#pragma once
/// @file
/// A records-declared tool as the engine's one entry runs it: its tree, its
/// parse into the root record, the record's JSON form and its schema, as one
/// type for cli::run_tool:
///
///     using Layer = cli::record::Layer<Fetch, fetch_schema_text>;
///     return cli::run_tool<Layer>(handle, argc, argv);

#include <span>
#include <string>

#include "cli/base/types/result.hpp"
#include "cli/declare/command.hpp"
#include "cli/declare/tool_info.hpp"
#include "cli/describe/error/error.hpp"
#include "cli/record/grammar.hpp"
#include "cli/record/json_record.hpp"
#include "cli/record/parse_record.hpp"
#include "cli/record/record.hpp"
#include "cli/record/schema.hpp"

namespace cli::record {

/// The records layer for root record R, whose JSON Schema says of itself what `text` says.
template <Root R, const SchemaText& text>
struct Layer {
  using Root = R;  ///< the root record a parse gives
  /// Who the tool is, as the root record says (R::tool).
  static constexpr cli::ToolInfo tool{.name = R::tool.name, .about = R::tool.about, .version = R::tool.version};
  /// The command tree of R.
  static Command declare() { return build_command<R>(); }
  /// `args` (program name first) parsed and converted into an R.
  static Result<R, Error> parse(std::span<const std::string> args) { return parse_record<R>(args); }
  /// The record as one JSON document.
  static std::string json(const R& root) { return record_json(root); }
  /// The JSON Schema of that document.
  static std::string schema() { return record_schema<R>(text); }
};

}  // namespace cli::record
