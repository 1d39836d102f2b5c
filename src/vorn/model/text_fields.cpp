/*
 * Turns type-erased record members into text, pairing each slot's function with the address at the
 * same index.
 */
#include "vorn/model/text_fields.hpp"

#include <cstddef>

namespace vorn::detail {

std::string fields_text(std::string_view variant, std::span<const TextSlot> slots, std::span<const void* const> members,
                        bool pretty) {
  std::vector<std::string> fields;
  fields.reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // members needs an entry for every slot, pointing to the type that slot's function casts to.
    fields.push_back(std::string(slots[i].id) + ": " + slots[i].text(members[i], pretty));
  }
  if (fields.empty()) return std::string(variant);
  return bracketed(std::string(variant) + " {", fields, "}", pretty, true);
}

}  // namespace vorn::detail
