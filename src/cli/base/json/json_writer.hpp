#pragma once
/// @file
/// A small writer of JSON text (RFC 8259), one document into a string.
///
/// Strings are written as valid UTF-8: a quotation mark and a backslash with a
/// backslash before them, the control characters below U+0020 as `\b`, `\f`,
/// `\n`, `\r`, `\t` or `\u00XX`, and U+2028 and U+2029 as `\u2028` and
/// `\u2029` (they end a line in JavaScript).
///
/// Lossless bytes: JSON holds Unicode text only, but a path or a word on a
/// command line may be any bytes. text_member() writes such a string with
/// each byte of an ill-formed UTF-8 sequence as U+FFFD, and adds a sibling
/// member `<name>_hex` holding every byte of the original string in lowercase
/// hex; a valid string gets no sibling. text_list_member() does the same for
/// a list: the sibling `<name>_hex` is an array as long as the list, null
/// where the element was valid UTF-8. A reader that needs the exact bytes
/// takes them from the `_hex` member when there is one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cli {

/// Writes one JSON document, value by value, into a string it keeps.
///
/// Every call that writes returns the writer, so that calls chain
/// (`w.begin_object().key("id").string("bob").end_object()`), and puts in the
/// comma before a value or member that follows another. The caller keeps the
/// nesting right: every begin has its end, and a member's key() comes before
/// its value. The writer does not check it.
class JsonWriter {
 public:
  /// Opens an object (`{`), as the next value.
  JsonWriter& begin_object();
  /// Closes the innermost open object (`}`).
  JsonWriter& end_object();
  /// Opens an array (`[`), as the next value.
  JsonWriter& begin_array();
  /// Closes the innermost open array (`]`).
  JsonWriter& end_array();
  /// The name of the next member of the open object.
  JsonWriter& key(std::string_view name);

  /// A string value, escaped as json_writer.hpp says; each byte of ill-formed
  /// UTF-8 becomes U+FFFD, with no `_hex` sibling (text_member() adds one).
  JsonWriter& string(std::string_view text);
  /// A number value: `value` in decimal.
  JsonWriter& number(std::uint64_t value);
  /// A number value that may be negative: `value` in decimal.
  JsonWriter& signed_number(std::int64_t value);
  /// A floating-point number value in its shortest form that reads back the
  /// same ("0.5", "1e+300"); `null` for infinities and NaN, which JSON lacks.
  JsonWriter& real_number(double value);
  /// A Boolean value: `true` or `false`.
  JsonWriter& boolean(bool value);
  /// The value `null`.
  JsonWriter& null();
  /// A value that is JSON text already (a document another writer made, a
  /// number's literal as read), put in as it is: the caller vouches for it.
  JsonWriter& raw(std::string_view json);

  /// `"name": "text"`, plus `"name_hex"` when `text` is not valid UTF-8 (see json_writer.hpp).
  JsonWriter& text_member(std::string_view name, std::string_view text);
  /// `"name": [...]`, plus `"name_hex": [...]` when any element is not valid UTF-8.
  JsonWriter& text_list_member(std::string_view name, std::span<const std::string> list);

  /// The text written so far.
  [[nodiscard]] const std::string& str() const { return out_; }
  /// The text written, moved out of the writer: call it once, when the document is complete.
  [[nodiscard]] std::string take() { return std::move(out_); }

 private:
  void separate();

  std::string out_;
  bool after_value_ = false;  // a comma goes before the next value or member
};

/// Appends `text` to `out` as a JSON string, quotes included (invalid UTF-8 as U+FFFD).
void append_json_string(std::string& out, std::string_view text);
/// Every byte of `bytes` as two lowercase hex digits.
[[nodiscard]] std::string hex_bytes(std::string_view bytes);

}  // namespace cli
