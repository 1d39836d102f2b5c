#pragma once
// The JSON Schema (draft 2020-12) of the JSON form of vorn's records
// (vorn/model/json_form.hpp), derived from the record types: one definition
// per subcommand, under $defs by its path ("send", "live.start"), and one per
// subcommand group ("commands", "live.commands"). Written to
// schemas/record.schema.json by `vorn-gen record-schema`.

#include <string>

namespace cligen {

[[nodiscard]] std::string record_schema();

}  // namespace cligen
