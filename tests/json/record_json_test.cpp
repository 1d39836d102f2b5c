// The JSON form of the records: for every parse case it says what the debug
// text form says, field by field, and every text and path slot of the
// grammar carries control characters and bytes that are not UTF-8 through
// it without a loss.

#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/text/utf8.hpp"
#include "cli/declare/command.hpp"
#include "cli/serve/json_api/error_json.hpp"
#include "registry.hpp"
#include "vorn/grammar/root_command.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using nlohmann::json;

// Turns two hex digits into one byte, so "ff80" gives the bytes FF and 80. A single digit left at
// the end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
std::string from_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// The JSON form with every "<name>_hex" sibling folded back into <name>: the
// values as the bytes they stand for.
json as_bytes(const json& value) {
  if (value.is_array()) {
    json out = json::array();
    for (const json& item : value) out.push_back(as_bytes(item));
    return out;
  }
  if (!value.is_object()) return value;
  json out = json::object();
  for (const auto& [name, member] : value.items()) {
    // Only a sibling is skipped. A field whose own name ends in "_hex", with no field of the
    // shorter name beside it, is kept like any other.
    if (name.ends_with("_hex") && value.contains(name.substr(0, name.size() - 4))) continue;
    out[name] = as_bytes(member);
    if (!value.contains(name + "_hex")) continue;
    const json& hex = value.at(name + "_hex");
    if (hex.is_string()) {
      // From here on the string may hold bytes that are not UTF-8. Comparing such a value works,
      // but dump() with its default settings would throw on it.
      out[name] = from_hex(hex.get<std::string>());
    } else {
      // For a list the hex form runs parallel to the values: a string at i replaces item i, and
      // anything else there leaves the item as it was read.
      for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i].is_string()) out[name][i] = from_hex(hex[i].get<std::string>());
      }
    }
  }
  return out;
}

// A reader of the plain debug text form (vorn/model/text_form.hpp) into the
// shape of the JSON form: a record as {"Variant": {fields}}, None as null,
// Some(x) as x, strings as their bytes.
class TextFormReader {
 public:
  explicit TextFormReader(std::string_view text) : text_(text) {}

  // Reads one value and demands that it uses up the whole text, so a tail the reader did not
  // understand is a failure and not silently ignored.
  json read() {
    json value = value_at();
    EXPECT_EQ(pos_, text_.size()) << "left over: " << text_.substr(pos_);
    return value;
  }

 private:
  // Moves forward only on a full match, which lets callers try one word after another from the
  // same place.
  bool take(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  // After a mismatch the position jumps to the end. The loops in list() and record() stop there
  // and value_at() returns null, so one bad character gives a failure and no endless loop.
  void expect(std::string_view word) {
    if (!take(word)) {
      ADD_FAILURE() << "expected '" << word << "' at " << pos_ << " in " << text_;
      pos_ = text_.size();
    }
  }
  std::string name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) != 0 || text_[pos_] == '_')) {
      ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  // The first character picks the reader. The fixed words None, Some(, true and false are tried
  // before record(), which would otherwise take them for the name of a variant.
  json value_at() {
    if (pos_ >= text_.size()) return nullptr;
    const char c = text_[pos_];
    if (c == '"') return quoted();
    if (c == '[') return list();
    // name() collects the digits as well, since it takes letters, digits and underscores.
    // std::stoull keeps the full unsigned 64-bit range; a sign or a fraction is not read.
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) return std::stoull(name());
    if (take("None")) return nullptr;
    if (take("Some(")) {
      json inner = value_at();
      expect(")");
      return inner;
    }
    if (take("true")) return true;
    if (take("false")) return false;
    return record();
  }

  // A separator is expected only once an item is there, so "[]" gives an empty array and "[1, 2]"
  // two items.
  json list() {
    expect("[");
    json items = json::array();
    while (!take("]") && pos_ < text_.size()) {
      if (!items.empty()) expect(", ");
      items.push_back(value_at());
    }
    return items;
  }

  // "Add { file: None }" becomes {"Add": {"file": null}}. A variant with no braces after its name
  // gets an empty object, so both shapes compare alike with the JSON form.
  json record() {
    const std::string variant = name();
    json fields = json::object();
    if (take(" { ")) {
      while (!take(" }") && pos_ < text_.size()) {
        if (!fields.empty()) expect(", ");
        const std::string id = name();
        expect(": ");
        fields[id] = value_at();
      }
    }
    // The doubled braces matter: a list of pairs that each begin with a string is built as an
    // object, here with the variant as its one key.
    return json{{variant, fields}};
  }

  static unsigned hex_value(std::string_view digits) {
    return static_cast<unsigned>(std::stoul(std::string(digits), nullptr, 16));
  }

  // Encodes one code point in one to four bytes by its size. For E9 the second branch applies: C0
  // | (E9 >> 6) is C3 and 80 | (E9 & 3F) is A9.
  static void append_utf8(std::string& out, unsigned c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0U | (c >> 6U));
      out += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0U | (c >> 12U));
      out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (c & 0x3FU));
    } else {
      out += static_cast<char>(0xF0U | (c >> 18U));
      out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
      out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (c & 0x3FU));
    }
  }

  json quoted() {
    expect("\"");
    std::string bytes;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      if (text_[pos_] != '\\') {
        bytes += text_[pos_++];
        continue;
      }
      const char e = text_[++pos_];
      ++pos_;
      switch (e) {
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case '0': bytes += '\0'; break;
        case 'x':
          bytes += static_cast<char>(hex_value(text_.substr(pos_, 2)));
          pos_ += 2;
          break;
        case 'u': {
          // pos_ is on the opening brace here, so the digits start one further and run up to the
          // closing one: for {e9} the length is close - pos_ - 1 = 2.
          const std::size_t close = text_.find('}', pos_);
          append_utf8(bytes, hex_value(text_.substr(pos_ + 1, close - pos_ - 1)));
          pos_ = close + 1;
          break;
        }
        // An escaped quote or backslash stands for itself.
        default: bytes += e;
      }
    }
    expect("\"");
    return bytes;
  }

  // Only a view: the text has to outlive the reader.
  std::string_view text_;
  std::size_t pos_ = 0;
};

TEST(RecordJson, SaysWhatTheTextFormSaysForEveryParseCase) {
  for (const cli_parse::CaseDescriptor& descriptor : cli_parse::registry()) {
    const cli_parse::Args& args = descriptor.body->args;
    const auto result = vorn::try_parse_cli(static_cast<int>(args.size()), args.begin());
    // A case that ends in an error or a display has no record to compare.
    if (!result) continue;
    SCOPED_TRACE(descriptor.name);
    ASSERT_TRUE(result->command.has_value());
    const std::string text = vorn::json_text(*result);
    // Checked before json::parse, which throws on bytes that are not UTF-8 and would hide the
    // document from the failure message.
    ASSERT_TRUE(cli::utf8::is_valid(text));
    const json document = json::parse(text);
    // The reader views the text of a temporary, which lives to the end of this full expression, so
    // read() has to be called in the same statement.
    const json from_text = TextFormReader(vorn::debug_text(*result->command)).read();
    EXPECT_EQ(as_bytes(document.at("command")), from_text) << text;
  }
}

// A vector that reaches one text or path argument with a given value.
struct Slot {
  std::string description;
  // Points into the command tree, so the root command must outlive the slots.
  const cli::Arg* arg;
  std::vector<std::string> path;         // vorn and the subcommand words
  std::vector<std::string> before;       // the words before the value
  std::vector<std::string> after_value;  // the required positionals after the value
};

std::string valid_value(const cli::Arg& arg) {
  return arg.kind == cli::ValueKind::U64 || arg.kind == cli::ValueKind::U32 ? "1" : "word";
}

// Goes down the tree depth first and adds a slot for each text or path argument of every
// subcommand. The arguments of the command it is first called with get none, because only
// sub.args() is read.
void text_slots(const cli::Command& command, const std::vector<std::string>& path, std::vector<Slot>& slots) {
  for (const cli::Command& sub : command.subcommands()) {
    std::vector<std::string> sub_path = path;
    sub_path.emplace_back(sub.name());
    text_slots(sub, sub_path, slots);
    std::vector<const cli::Arg*> positionals;
    for (const cli::Arg& arg : sub.args()) {
      if (arg.is_positional()) positionals.push_back(&arg);
    }
    std::vector<std::string> required;
    for (const cli::Arg* arg : positionals) {
      if (arg->required) required.push_back(valid_value(*arg));
    }
    for (const cli::Arg& arg : sub.args()) {
      if (arg.kind != cli::ValueKind::Text && arg.kind != cli::ValueKind::Path) continue;
      Slot slot{std::string(sub.name()) + " " + std::string(arg.id), &arg, sub_path, {}, {}};
      // Positionals are filled in order, so all those before the tested one need a value, even
      // optional ones, while later ones are given only if required. With A, an optional B and a
      // required C, the slot of B has A before it and C after it.
      if (arg.is_positional()) {
        bool after = false;
        for (const cli::Arg* other : positionals) {
          if (other == &arg) {
            after = true;
          } else if (!after) {
            slot.before.push_back(valid_value(*other));
          } else if (other->required) {
            slot.after_value.push_back(valid_value(*other));
          }
        }
      } else {
        slot.before.push_back("--" + std::string(arg.long_name));
        // An option's value is followed by all the required positionals, or the parse would fail
        // for a reason that has nothing to do with the value.
        slot.after_value = required;
      }
      slots.push_back(std::move(slot));
    }
  }
}

// The fields of the record at the end of `path` in a JSON record.
const json& record_fields(const json& document, std::size_t depth) {
  // Each level is an object with one member, the variant name, whose value holds the fields; the
  // next level is under "command". For "vorn live start" the depth is 2: the first round finds the
  // fields of live, the second those of start.
  const json* at = &document.at("command");
  for (std::size_t level = 1;; ++level) {
    const json& fields = at->begin().value();
    if (level == depth) return fields;
    at = &fields.at("command");
  }
}

TEST(RecordJson, EveryTextAndPathSlotCarriesAnyBytesWithoutALoss) {
  // All valid UTF-8, so text and path arguments alike must take them and give them back unchanged.
  const std::vector<std::string> controls = {"a\nb", "\t\r\x01\x1f", "\"\\", "\xE2\x80\xA8", "\x7f"};
  // In order: a byte UTF-8 never uses, a continuation byte on its own, an overlong slash, an
  // encoded surrogate, and a three-byte sequence cut short.
  const std::vector<std::string> invalid = {"\xFF", "a\x80z", "\xC0\xAF", "\xED\xA0\x80", "ok\xE2\x82"};
  const cli::Command root = vorn::build_root_command();
  std::vector<Slot> slots;
  text_slots(root, {"vorn"}, slots);
  // With no slots the loop below would pass without checking a thing.
  ASSERT_FALSE(slots.empty());
  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.description);
    auto vector_with = [&](const std::string& value) {
      std::vector<std::string> args = slot.path;
      args.insert(args.end(), slot.before.begin(), slot.before.end());
      args.push_back(value);
      args.insert(args.end(), slot.after_value.begin(), slot.after_value.end());
      return args;
    };
    std::vector<std::string> values = controls;
    values.insert(values.end(), invalid.begin(), invalid.end());
    for (const std::string& value : values) {
      const std::vector<std::string> args = vector_with(value);
      const auto result = vorn::try_parse_cli(args);
      const bool valid = cli::utf8::is_valid(value);
      // A text argument must refuse bytes that are not UTF-8, and the error has to name the word
      // without a loss. A path argument takes the same bytes and goes on to the checks below.
      if (!valid && slot.arg->kind == cli::ValueKind::Text) {
        ASSERT_FALSE(result.has_value());
        const std::string text = cli::error_json(result.error(), args);
        ASSERT_TRUE(cli::utf8::is_valid(text));
        const json error = json::parse(text);
        EXPECT_EQ(error.at("kind"), "invalid_utf8");
        EXPECT_EQ(from_hex(error.at("word_hex").get<std::string>()), value);
        // The value stands just before the words that follow it: with five words and one after the
        // value, the index is 5 - 1 - 1 = 3.
        EXPECT_EQ(error.at("index"), args.size() - 1 - slot.after_value.size());
        continue;
      }
      ASSERT_TRUE(result.has_value()) << result.error().debug_text();
      const std::string text = vorn::json_text(*result);
      ASSERT_TRUE(cli::utf8::is_valid(text));
      const json fields = as_bytes(record_fields(json::parse(text), slot.path.size() - 1));
      const json& field = fields.at(std::string(slot.arg->id));
      // An argument that collects its values gives an array; the vector passes it one value, so
      // the first item is the one to compare.
      EXPECT_EQ(field.is_array() ? field.at(0) : field, value) << text;
    }
  }
}

}  // namespace
