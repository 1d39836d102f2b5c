/*
 * Tells negative numbers from short clusters; the order of checks matters, as word[1] is read only
 * after is_negative_number holds.
 */
#include "cli/parse/read/negative_positional.hpp"

#include "cli/parse/values/number.hpp"

namespace cli::detail {

bool fills_signed_positional(const Level& level, std::string_view word) {
  const Arg* next = level.next_positional();
  return next != nullptr && is_signed_kind(next->kind) && is_negative_number(word) &&
         level.command->find_short(word[1]) == nullptr;
}

}  // namespace cli::detail
