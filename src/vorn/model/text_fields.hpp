#pragma once
// The layout of the debugging text (text_form.hpp) that every record shares,
// out of line: the fields of a record by a table of one text function per
// field type, so that no record's field list is spelt out in code of its own.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::detail {

// One field of a record for its text: its id, and the text of its type.
struct TextSlot {
  std::string_view id;
  std::string (*text)(const void* member, bool pretty);
};

// `items` between `open` and `close`: on one line separated by ", " (with a
// blank inside the brackets when `padded`), or in pretty mode one item per
// line, indented, each followed by a comma.
std::string bracketed(std::string_view open, const std::vector<std::string>& items, std::string_view close, bool pretty,
                      bool padded);

// The record named `variant` whose members are at `members`: its name, then
// every field in declaration order.
std::string fields_text(std::string_view variant, std::span<const TextSlot> slots, std::span<const void* const> members,
                        bool pretty);

}  // namespace vorn::detail
