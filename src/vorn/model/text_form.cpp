#include "vorn/model/text_form.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/record/field_table.hpp"
#include "vorn/model/text_fields.hpp"

namespace vorn {
namespace {

// `bytes` in double quotes, escaped so that the result is one line of visible
// characters: the double quote and the backslash with a backslash, the rest
// as messages escape it (bytes that are not valid UTF-8 as `\xHH`).
std::string quoted_text(std::string_view bytes) {
  std::string out = "\"";
  out.reserve(bytes.size() + 2);
  cli::append_escaped(out, bytes, {.backslashed = "\"\\"});
  out += '"';
  return out;
}

// Every line of `text` moved four blanks to the right.
std::string indented(std::string_view text) {
  std::string out = "    ";
  for (char c : text) {
    out += c;
    if (c == '\n') out += "    ";
  }
  return out;
}

}  // namespace

namespace detail {

// `items` between `open` and `close`: on one line separated by ", " (with a
// blank inside the brackets when `padded`), or in pretty mode one item per
// line, indented, each followed by a comma.
std::string bracketed(std::string_view open, const std::vector<std::string>& items, std::string_view close, bool pretty,
                      bool padded) {
  std::string out{open};
  if (pretty) {
    out += '\n';
    for (const auto& item : items) out += indented(item) + ",\n";
  } else {
    if (padded) out += ' ';
    for (std::size_t n = 0; n < items.size(); ++n) {
      if (n > 0) out += ", ";
      out += items[n];
    }
    if (padded) out += ' ';
  }
  out += close;
  return out;
}

}  // namespace detail

namespace {

using detail::bracketed;
using detail::TextSlot;

// The text of one field value, per kind.
std::string value_text(const std::string& text, bool /*pretty*/) { return quoted_text(text); }
std::string value_text(const std::filesystem::path& path, bool /*pretty*/) { return quoted_text(cli::path_text(path)); }
std::string value_text(std::uint64_t number, bool /*pretty*/) { return std::to_string(number); }
std::string value_text(std::uint32_t number, bool /*pretty*/) { return std::to_string(number); }
std::string value_text(bool flag, bool /*pretty*/) { return flag ? "true" : "false"; }
std::string value_text(const std::vector<std::string>& list, bool pretty);

// Every kind of the engine that vorn's records hold has its text here; the
// signed, floating and custom kinds are in no record of vorn's.
template <class T>
constexpr bool in_no_record = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                              std::is_same_v<T, double> || std::is_same_v<T, cli::CustomValue>;
template <class T>
concept HasText = requires(const T& value) {
  value_text(value, false);
};
template <class... Kinds>
constexpr bool all_have_text(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return ((HasText<Kinds> || in_no_record<Kinds>)&&...);
}
static_assert(all_have_text(std::type_identity<cli::Value>{}), "a value kind without a text form");

template <Group G>
std::string value_text(const G& group, bool pretty);

template <class T>
std::string value_text(const std::optional<T>& value, bool pretty) {
  if (!value) return "None";
  return bracketed("Some(", {value_text(*value, pretty)}, ")", pretty, false);
}

std::string value_text(const std::vector<std::string>& list, bool pretty) {
  if (list.empty()) return "[]";
  std::vector<std::string> items;
  items.reserve(list.size());
  for (const auto& item : list) items.push_back(value_text(item, pretty));
  return bracketed("[", items, "]", pretty, false);
}

template <class T>
std::string text_of(const void* member, bool pretty) {
  return value_text(*static_cast<const T*>(member), pretty);
}

// A record's fields for its text, worked out at compile time.
template <Described Record>
constexpr auto text_slots = []<std::size_t... I>(std::index_sequence<I...> /*indices*/) {
  return std::array<TextSlot, sizeof...(I)>{
      TextSlot{std::get<I>(fields_of<Record>).id, &text_of<cli::record::field_type_t<Record, I>>}...};
}
(std::make_index_sequence<cli::record::field_count<Record>>{});

// A record: its variant name, then every field in declaration order.
template <Described Record>
std::string record_text(const Record& record, bool pretty) {
  const auto members = cli::record::member_addresses<Record>(record);
  return detail::fields_text(Record::info.variant, text_slots<Record>, members, pretty);
}

// A group prints as the record it holds.
template <Group G>
std::string value_text(const G& group, bool pretty) {
  return std::visit([pretty](const auto& record) { return record_text(record, pretty); }, group.value);
}

}  // namespace

std::string debug_text(const Commands& value, bool pretty) { return value_text(value, pretty); }
std::string debug_text(const LiveCommands& value, bool pretty) { return value_text(value, pretty); }

}  // namespace vorn
