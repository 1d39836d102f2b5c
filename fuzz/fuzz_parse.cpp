// Fuzz target: arbitrary argument vectors through vorn::try_parse_cli.
//
// The input bytes are split at every NUL byte into words (a real argv cannot
// hold a NUL either); the first word is the program name. Every outcome must
// be a complete record or a clear error, and the properties below must hold
// for it: it is what the reference model (model/) predicts, kind by kind,
// field by field, and for an error by the command it stands at and the words
// it quotes; it stays the same when `--x=v` is written `--x v`, named
// arguments move, an alias replaces its name, the program name gains a
// directory, or the text is laid out at another width or with styles; and
// what it shows of the input is escaped; a record's JSON form matches the
// record schema (schema_check.hpp). A broken property prints the vector as a C++ initializer, ready to
// become a regression test, and aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/describe/error/error.hpp"
#include "cli/describe/help/render_options.hpp"
#include "display_checks.hpp"
#include "model/grammar_table.hpp"
#include "model/reference_model.hpp"
#include "record_walk.hpp"
#include "schema_check.hpp"
#include "shown_text.hpp"
#include "split_words.hpp"
#include "text_checks.hpp"
#include "utf8.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/json_form_schema.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

using Words = std::vector<std::string>;

using vorn_fuzz::split_words;

// `{"vorn", "x\xFF"}`: the vector as a C++ initializer.
std::string as_initializer(const Words& words) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t n = 0; n < words.size(); ++n) {
    if (n > 0) out += ", ";
    out += '"';
    for (char c : words[n]) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '"' || byte == '\\') {
        out += '\\';
        out += c;
      } else if (byte >= 0x20 && byte < 0x7F) {
        out += c;
      } else {
        // A hex escape would swallow a following hex digit: close and reopen the literal.
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
        out += "\" \"";
      }
    }
    out += '"';
  }
  return out + "}";
}

[[noreturn]] void broken(const Words& words, const std::string& property) {
  std::fprintf(stderr, "\nvorn fuzz_parse: property broken: %s\nvector: %s\n", property.c_str(),
               as_initializer(words).c_str());
  std::abort();
}

// The values a word of the vector can hand to an argument: the word itself,
// the part after `=` of a long option (`--from=x`), and what follows the
// option letter in a short option word (`-mtext`, `-m=text`).
struct Sources {
  explicit Sources(const Words& words) {
    for (std::size_t n = 1; n < words.size(); ++n) {
      const std::string_view word = words[n];
      values.emplace_back(word);
      if (word.starts_with("--")) {
        if (std::size_t eq = word.find('='); eq != std::string_view::npos) values.emplace_back(word.substr(eq + 1));
      } else if (word.starts_with('-')) {
        for (std::size_t at = 2; at <= word.size(); ++at) values.emplace_back(word.substr(at));
      }
    }
  }
  [[nodiscard]] bool gave(std::string_view text) const {
    for (std::string_view value : values) {
      if (value == text) return true;
    }
    return false;
  }
  std::vector<std::string_view> values;
};

// The canonical digits of a number word ("+007" gives "7"), or nothing.
std::optional<std::string> number_digits(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::size_t first = word.find_first_not_of('0');
  return first == std::string_view::npos ? std::string("0") : std::string(word.substr(first));
}

// Every value in the record was given on the command line or is the
// field's declared default: the parse invents nothing.
void check_values(const Words& words, const vorn::Commands& command) {
  const Sources sources(words);
  auto text_from_input = [&](const vorn_fuzz::FieldView& field, const std::string& text) {
    return sources.gave(text) || (field.default_value && *field.default_value == text);
  };
  auto number_from_input = [&](const vorn_fuzz::FieldView& field, std::uint64_t number) {
    const std::string digits = std::to_string(number);
    if (field.default_value && number_digits(*field.default_value) == digits) return true;
    for (std::string_view value : sources.values) {
      if (number_digits(value) == digits) return true;
    }
    return false;
  };
  auto where = [](const vorn_fuzz::FieldView& field) {
    return std::string(field.record) + "." + std::string(field.id);
  };
  auto reader = [&](const vorn_fuzz::FieldView& field, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
      const std::string* text = nullptr;
      if constexpr (std::is_same_v<T, std::string>) {
        text = &value;
      } else if (value) {
        text = &*value;
      }
      if (text == nullptr) return;
      if (!text_from_input(field, *text)) broken(words, where(field) + " holds a text that no word gave");
      if (!vorn_fuzz::is_strict_utf8(*text)) broken(words, where(field) + " holds a text that is not UTF-8");
    } else if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
      if (value && !text_from_input(field, value->native())) {
        broken(words, where(field) + " holds a path that no word gave");
      }
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      // A trailing list takes every word after its first one.
      if (value.empty()) return;
      if (value.size() + 2 > words.size()) broken(words, where(field) + " holds more words than the vector");
      const std::size_t first = words.size() - value.size();
      for (std::size_t n = 0; n < value.size(); ++n) {
        if (value[n] != words[first + n]) broken(words, where(field) + " is not the tail of the vector");
        if (!vorn_fuzz::is_strict_utf8(value[n])) broken(words, where(field) + " holds a word that is not UTF-8");
      }
    } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::uint32_t>) {
      if (!number_from_input(field, value)) broken(words, where(field) + " holds a number that no word gave");
    } else if constexpr (std::is_same_v<T, std::optional<std::uint64_t>>) {
      if (value && !number_from_input(field, *value)) broken(words, where(field) + " holds a number that no word gave");
    }
  };
  vorn_fuzz::read_group(command, reader);
}

void check_text_form(const Words& words, const vorn::Commands& command) {
  const std::string plain = vorn::debug_text(command);
  if (std::string problem = vorn_fuzz::layout_problem(plain, false); !problem.empty()) {
    broken(words, "plain text form: " + problem + ": " + plain);
  }
  if (vorn_fuzz::quoted_texts(plain) != vorn_fuzz::texts_of(command)) {
    broken(words, "the quoted texts of the plain text form are not the record's texts: " + plain);
  }
  const std::string pretty = vorn::debug_text(command, true);
  if (std::string problem = vorn_fuzz::layout_problem(pretty, true); !problem.empty()) {
    broken(words, "pretty text form: " + problem);
  }
  // The text form escapes every character that the rule forbids.
  for (const std::string* text : {&plain, &pretty}) {
    if (std::string problem = vorn_fuzz::unsafe_for_terminal(*text); !problem.empty()) {
      broken(words, "text form holds " + problem + ": " + *text);
    }
  }
}

// A shown text keeps the escaping rule of shown_text.hpp, whatever the
// program name and the words; a cut word keeps some of its characters
// before the "...".
void check_shown(const Words& words, const std::string& what, std::string_view text, bool styled) {
  std::string plain;
  if (!vorn_fuzz::strip_styles(text, plain)) broken(words, what + ": an ESC that starts no SGR sequence");
  if (!styled && plain.size() != text.size()) broken(words, what + ": styles in an unstyled text");
  if (std::string problem = vorn_fuzz::unsafe_for_terminal(plain); !problem.empty()) {
    broken(words, what + " holds " + problem + ": " + std::string(text));
  }
  // Messages show a typed quote as it is, so `'...'` can also be the end of a
  // word that holds a quote, followed by the cut; only words without quotes
  // or dots tell.
  const bool typed_dots_or_quote = std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word.find("...") != std::string::npos || word.find('\'') != std::string::npos;
  });
  if (!typed_dots_or_quote && plain.find("'...'") != std::string::npos) {
    broken(words, what + " quotes a word cut to nothing");
  }
}

void check_error(const Words& words, const cli::Error& error, bool styled) {
  const std::string kind(cli::to_string(error.kind()));
  if (error.text().empty()) broken(words, kind + " renders to an empty text");
  const bool shown_on_request =
      error.kind() == cli::ErrorKind::DisplayHelp || error.kind() == cli::ErrorKind::DisplayVersion;
  if (error.exit_status() != (shown_on_request ? 0 : 2)) {
    broken(words, kind + " exits with " + std::to_string(error.exit_status()));
  }
  if (error.use_stderr() != (error.exit_status() != 0)) broken(words, kind + " goes to the wrong stream");
  check_shown(words, kind + " text", error.text(), styled);
}

using Outcome = cli::Result<vorn::Cli, cli::Error>;

std::string describe(const Outcome& outcome) {
  if (!outcome) return outcome.error().debug_text();
  return outcome->command ? vorn::debug_text(*outcome->command) : std::string("a Cli without a command");
}

// The parse against the reference model: the same kind of outcome; for a
// record the same value in every field, for an error or display what it
// shows of the reading (display_checks.hpp).
void check_against_model(const Words& words, const Outcome& outcome, const vorn_model::Prediction& expected) {
  if (!outcome) {
    if (expected.record) {
      broken(words, "the model expects " + vorn::debug_text(*expected.record) + ", the parse fails with " +
                        outcome.error().debug_text());
    }
    if (outcome.error().kind() != expected.error_kind) {
      broken(words, "the model expects " + std::string(cli::to_string(expected.error_kind)) + ", the parse gives " +
                        outcome.error().debug_text());
    }
    if (std::string problem = vorn_fuzz::display_problem(outcome.error(), expected); !problem.empty()) {
      broken(words, std::string(cli::to_string(expected.error_kind)) + ": " + problem);
    }
    return;
  }
  if (!expected.record) {
    broken(words, "the model expects " + std::string(cli::to_string(expected.error_kind)) + ", the parse gives " +
                      describe(outcome));
  }
  const std::vector<std::string> differences = vorn_model::field_differences(*expected.record, *outcome->command);
  if (!differences.empty()) {
    std::string fields;
    for (const std::string& field : differences) fields += (fields.empty() ? "" : ", ") + field;
    broken(words, "fields that differ from the model: " + fields + "\n  model: " + vorn::debug_text(*expected.record) +
                      "\n  parse: " + describe(outcome));
  }
}

// The same record, or errors of the same kind (and, when `same_text`, the
// same text).
void check_same(const Words& words, const Words& other, const Outcome& a, const Outcome& b, const std::string& what,
                bool same_text) {
  bool same = a.has_value() == b.has_value();
  if (same && a) same = *a == *b;
  if (same && !a) same = a.error().kind() == b.error().kind() && (!same_text || a.error().text() == b.error().text());
  if (!same) {
    broken(words, what + ": " + describe(a) + "\n  but " + as_initializer(other) + " gives " + describe(b));
  }
}

bool is_long(std::string_view word) { return word.starts_with("--"); }

// `--x=v` becomes `--x v` and `--x v` becomes `--x=v` (so for `-m`), where
// the value does not look like an option.
Words toggle_attached_values(const Words& words, const vorn_model::Prediction& p) {
  using vorn_model::Role;
  Words out;
  for (std::size_t n = 0; n < words.size(); ++n) {
    const std::string& word = words[n];
    const Role role = p.roles[n].role;
    if (role == Role::NamedAlone && n + 1 < words.size()) {
      out.push_back(word + "=" + words[n + 1]);
      ++n;
    } else if (role == Role::NamedAttached) {
      const std::size_t cut = is_long(word) ? word.find('=') : 2;
      std::string value = word.substr(cut);
      if (value.starts_with('=')) value.erase(0, 1);
      if (value.size() > 1 && value.front() == '-') {
        out.push_back(word);
        continue;
      }
      out.push_back(word.substr(0, is_long(word) ? cut : 2));
      out.push_back(value);
    } else {
      out.push_back(word);
    }
  }
  return out;
}

// Every named argument (with its value) that was read moved, in reverse
// order, to just after the subcommand's name; the positionals and every word
// from the one that ended the reading on keep their order.
Words reorder_named(const Words& words, const vorn_model::Prediction& p) {
  using vorn_model::Role;
  std::size_t after_name = 0;
  for (std::size_t n = 0; n < words.size(); ++n) {
    if (p.roles[n].role == Role::Subcommand) after_name = n + 1;
  }
  std::vector<Words> units;
  Words rest;
  for (std::size_t n = 0; n < words.size(); ++n) {
    const Role role = p.roles[n].role;
    if (n >= after_name && (role == Role::Flag || role == Role::NamedAttached)) {
      units.push_back({words[n]});
    } else if (n >= after_name && role == Role::NamedAlone && n + 1 < words.size()) {
      units.push_back({words[n], words[n + 1]});
      ++n;
    } else {
      rest.push_back(words[n]);
    }
  }
  Words out(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(after_name));
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) out.insert(out.end(), unit->begin(), unit->end());
  out.insert(out.end(), rest.begin() + static_cast<std::ptrdiff_t>(after_name), rest.end());
  return out;
}

// Each subcommand word replaced by its alias, or an alias by its name;
// nullopt when no word names a subcommand that has an alias.
std::optional<Words> swap_aliases(const Words& words, const vorn_model::Prediction& p) {
  Words out = words;
  bool swapped = false;
  for (std::size_t n = 0; n < words.size(); ++n) {
    const vorn_model::CommandRow* command = p.roles[n].command;
    if (command == nullptr || command->aliases.empty()) continue;
    out[n] = words[n] == command->name ? std::string(command->aliases.front()) : std::string(command->name);
    swapped = true;
  }
  if (!swapped) return std::nullopt;
  return out;
}

// Render options drawn from the input: a width from 1 to 200, styles on or off.
cli::RenderOptions drawn_options(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261U;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619U;
  return cli::RenderOptions{.width = 1 + hash % 200, .styled = ((hash >> 8) & 1U) != 0};
}

// The words of a text, styles dropped: what wrapping and styling must keep.
std::vector<std::string> words_shown(std::string_view text) {
  std::string plain;
  vorn_fuzz::strip_styles(text, plain);
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < plain.size()) {
    const std::size_t start = plain.find_first_not_of(" \n", i);
    if (start == std::string::npos) break;
    std::size_t end = plain.find_first_of(" \n", start);
    if (end == std::string::npos) end = plain.size();
    out.push_back(plain.substr(start, end - start));
    i = end;
  }
  return out;
}

void check_render_options(const Words& words, const Outcome& plain, const cli::RenderOptions& options) {
  const Outcome laid_out = vorn::try_parse_cli(words, options);
  const std::string what =
      "with width " + std::to_string(options.width) + (options.styled ? " and styles" : "") + ", the outcome changes";
  check_same(words, words, plain, laid_out, what, false);
  if (plain) return;
  check_error(words, laid_out.error(), options.styled);
  if (words_shown(plain.error().text()) != words_shown(laid_out.error().text())) {
    broken(words, "width " + std::to_string(options.width) + (options.styled ? " and styles" : "") +
                      " change the words of the text, not only its layout:\n" + laid_out.error().text());
  }
}

// The record's JSON form matches the record schema, as every record must.
void check_record_schema(const Words& words, const vorn::Cli& cli) {
  static const cli::JsonValue schema = [] {
    cli::Result<cli::JsonValue, std::string> read = cli::read_json(vorn::record_schema());
    if (!read) std::abort();
    return std::move(*read);
  }();
  const cli::Result<cli::JsonValue, std::string> record = cli::read_json(vorn::json_text(cli));
  if (!record) broken(words, "the record's JSON form is no JSON: " + record.error());
  if (const std::string why = schema_check::mismatch(schema, schema, *record); !why.empty()) {
    broken(words, "the record does not match the record schema: " + why);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Words words = split_words(data, size);
  const Outcome first = vorn::try_parse_cli(words);
  if (first) {
    if (!first->command) broken(words, "a successful parse without a command");
    check_values(words, *first->command);
    check_text_form(words, *first->command);
    check_record_schema(words, *first);
  } else {
    check_error(words, first.error(), false);
  }
  check_same(words, words, first, vorn::try_parse_cli(words), "a second parse of the vector differs", true);

  const vorn_model::Prediction expected = vorn_model::predict(words);
  check_against_model(words, first, expected);

  if (first) {
    const Words toggled = toggle_attached_values(words, expected);
    if (toggled != words) {
      check_same(words, toggled, first, vorn::try_parse_cli(toggled), "--x=v and --x v differ", false);
    }
  }
  // Refused lines too: the named arguments read before the reading stopped
  // move, the words from there on stay, so the same word stops it, or the
  // same check after the words fails.
  const Words reordered = reorder_named(words, expected);
  if (reordered != words) {
    check_same(words, reordered, first, vorn::try_parse_cli(reordered), "the order of named arguments matters", false);
  }
  if (const std::optional<Words> swapped = swap_aliases(words, expected)) {
    check_same(words, *swapped, first, vorn::try_parse_cli(*swapped), "an alias and its name differ", true);
  }
  Words with_path = words;
  with_path.front().insert(0, "/usr/bin/");
  check_same(words, with_path, first, vorn::try_parse_cli(with_path), "a program path changes the outcome", true);

  check_render_options(words, first, drawn_options(data, size));
  return 0;
}
