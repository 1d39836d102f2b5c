#pragma once
/// @file
/// A command record as one JSON document, for programs that read what vorn
/// parsed.
///
/// It reads like `{"command":{"Send":{"target":"bob","from":null,...}}}`.
/// Every group (the subcommand of vorn, of vorn live) is an object with one
/// member, named by the chosen record's variant name (as the text form prints
/// it), whose value holds every field of the record by its id, in declaration
/// order. Numbers are JSON numbers, flags booleans, an absent optional value
/// null, a list an array; texts and paths are strings under the lossless
/// bytes rule of cli/base/json/json_writer.hpp (`<id>_hex` beside a field whose
/// bytes are not valid UTF-8). schemas/record.schema.json describes it.

#include <string>

#include "vorn/model/command_records.hpp"

namespace vorn {

/// `cli` as one JSON document, without a line feed at the end.
[[nodiscard]] std::string json_text(const Cli& cli);

}  // namespace vorn
