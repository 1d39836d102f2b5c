/*
 * Pairs each field slot with the address at the same index and lets the slot's ops write the
 * value.
 */
#include "cli/record/json_record.hpp"

#include <cstddef>
#include <span>

namespace cli::record::detail {

// `members` needs an address for every field, since only `fields` bounds the loop.
void write_fields(JsonWriter& out, std::span<const FieldSlot> fields, std::span<const void* const> members) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ops->write(out, fields[i].id, members[i]);
}

void write_record_object(JsonWriter& out, std::string_view variant, std::span<const FieldSlot> fields,
                         std::span<const void* const> members) {
  out.begin_object().key(variant).begin_object();
  write_fields(out, fields, members);
  out.end_object().end_object();
}

}  // namespace cli::record::detail
