#pragma once
/// @file
/// The JSON Schema (draft 2020-12) of the JSON form of vorn's records
/// (vorn/model/json_form.hpp), derived from the record types: one definition
/// per subcommand, under $defs by its path ("send", "live.start"), and one per
/// subcommand group ("commands", "live.commands"). `vorn-gen record-schema`
/// writes it, indented, to schemas/record.schema.json.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorn {

/// The schema of every record, as one compact JSON document.
[[nodiscard]] std::string record_schema();

/// The schema of the records of the subcommand at `path` below the root
/// (`{"live", "start"}`): an object schema holding only the definitions that
/// path needs, each group along it narrowed to the one subcommand taken; or
/// nothing when no record has that path.
[[nodiscard]] std::optional<std::string> record_schema_of(std::span<const std::string_view> path);

}  // namespace vorn
