#include "vorn/model/text_form.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace vorn {
namespace {

// Whether a code point is written as itself inside quotes: not when it
// attaches to the character before it (it would seem to belong to the quote
// or the escape), nor when it is invisible, a layout control or not a
// character at all.
bool prints_as_itself(UChar32 c) {
  if (c == ' ') return true;
  if (u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND)) return false;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:         // Cc
    case U_FORMAT_CHAR:          // Cf
    case U_LINE_SEPARATOR:       // Zl
    case U_PARAGRAPH_SEPARATOR:  // Zp
    case U_SPACE_SEPARATOR:      // Zs
    case U_SURROGATE:            // Cs
    case U_PRIVATE_USE_CHAR:     // Co
    case U_GENERAL_OTHER_TYPES:  // Cn: unassigned
      return false;
    default: return true;
  }
}

void append_code_point_escape(std::string& out, UChar32 c) {
  char digits[8];
  char* end = std::to_chars(std::begin(digits), std::end(digits), static_cast<std::uint32_t>(c), 16).ptr;
  out += "\\u{";
  out.append(digits, end);
  out += '}';
}

void append_byte_escape(std::string& out, std::uint8_t byte) {
  static constexpr char hex[] = "0123456789ABCDEF";
  out += "\\x";
  out += hex[byte >> 4];
  out += hex[byte & 0xF];
}

// Appends one code point, decoded from `source`, escaped where it must be.
void append_escaped(std::string& out, UChar32 c, std::string_view source) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\0': out += "\\0"; return;
    default: break;
  }
  if (prints_as_itself(c)) {
    out += source;
  } else {
    append_code_point_escape(out, c);
  }
}

// `bytes` in double quotes, escaped so that the result is one line of visible
// characters; bytes that are not valid UTF-8 are written as `\xHH`.
std::string quoted_text(std::string_view bytes) {
  std::string out = "\"";
  out.reserve(bytes.size() + 2);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // One code point at a time: its at most four bytes keep ICU's 32-bit offsets small.
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data() + pos);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(bytes.size() - pos, U8_MAX_LENGTH));
    std::int32_t used = 0;
    UChar32 c = 0;
    U8_NEXT(start, used, length, c);
    if (c >= 0) {
      append_escaped(out, c, bytes.substr(pos, static_cast<std::size_t>(used)));
    } else {
      for (std::int32_t b = 0; b < used; ++b) append_byte_escape(out, start[b]);
    }
    pos += static_cast<std::size_t>(used);
  }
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

// The text of one field value, per kind.
std::string value_text(const std::string& text, bool /*pretty*/) { return quoted_text(text); }
std::string value_text(const std::filesystem::path& path, bool /*pretty*/) { return quoted_text(path.native()); }
std::string value_text(std::uint64_t number, bool /*pretty*/) { return std::to_string(number); }
std::string value_text(std::uint32_t number, bool /*pretty*/) { return std::to_string(number); }
std::string value_text(bool flag, bool /*pretty*/) { return flag ? "true" : "false"; }
std::string value_text(const std::vector<std::string>& list, bool pretty);

// Every kind of the engine has its text here.
template <class T>
concept HasText = requires(const T& value) {
  value_text(value, false);
};
template <class... Kinds>
constexpr bool all_have_text(std::type_identity<std::variant<Kinds...>> /*kinds*/) {
  return (HasText<Kinds> && ...);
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

// A record: its variant name, then every field in declaration order.
template <Described Record>
std::string record_text(const Record& record, bool pretty) {
  std::vector<std::string> fields;
  std::apply(
      [&](const auto&... field) {
        (fields.push_back(std::string(field.id) + ": " + value_text(record.*field.member, pretty)), ...);
      },
      fields_of<Record>);
  if (fields.empty()) return std::string(Record::info.variant);
  return bracketed(std::string(Record::info.variant) + " {", fields, "}", pretty, true);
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
