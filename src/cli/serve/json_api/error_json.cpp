/*
 * Turns parse errors, displays and refused tool calls into one JSON object each. Both error_json()
 * overloads write the kind themselves and leave the other members to one shared writer, so the two
 * shapes stay alike. They differ in what they can locate: a command line gives a word's index, a
 * call gives a parameter and its ids.
 */
#include "cli/serve/json_api/error_json.hpp"

#include <cstddef>
#include <optional>

#include "cli/base/json/json_writer.hpp"
#include "cli/base/text/escape.hpp"
#include "cli/describe/help/usage.hpp"
#include "cli/describe/terminal/terminal.hpp"

namespace cli {
namespace {

// Where `word` stands alone in `args`, when that is in exactly one place.
std::optional<std::size_t> index_of(std::string_view word, std::span<const std::string> args) {
  // The search starts at 1 to pass over the program name. In {"vorn", "a", "b", "a"}, "b" gives 2
  // and "a" gives nothing, since its second match makes the place ambiguous.
  std::optional<std::size_t> found;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != word) continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

void optional_text(JsonWriter& out, std::string_view name, const std::optional<std::string>& text) {
  if (text) {
    out.text_member(name, *text);
  } else {
    // The key is written even without a value, so readers find the same members in every usage
    // error.
    out.key(name).null();
  }
}

// Every member but "kind": `index` where the word was found, `parameter` as given.
void write_members(JsonWriter& out, const Error& error, const std::optional<std::string>& parameter,
                   std::optional<std::size_t> index, std::string_view message_end = {}) {
  if (error.is_display()) {
    out.text_member("text", error.message());
  } else {
    out.text_member("message", error.message() + std::string(message_end));
    optional_text(out, "argument", error.argument());
    optional_text(out, "parameter", parameter);
    optional_text(out, "word", error.word());
    out.key("index");
    if (index) {
      out.number(*index);
    } else {
      out.null();
    }
    optional_text(out, "suggestion", error.suggestion());
    optional_text(out, "tip", error.tip());
    // The program name in it is argv[0], which may be any bytes: "usage_hex" then.
    if (error.usage()) {
      out.text_member("usage", layout_usage(*error.usage(), {}));
    } else {
      out.key("usage").null();
    }
  }
  const int status = error.exit_status();
  out.key("exit_status").number(static_cast<std::uint64_t>(status));
}

}  // namespace

std::string_view json_name(ErrorKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // The enumerator's value is the table index, so both must keep the same order; the header's
  // static_assert checks only the last position.
  return index < error_kind_names.size() ? error_kind_names[index] : "unknown";
}

std::string error_json(const Error& error, std::span<const std::string> args) {
  JsonWriter out;
  out.begin_object().key("kind").string(json_name(error.kind()));
  write_members(out, error, std::nullopt, error.word() ? index_of(*error.word(), args) : std::nullopt);
  out.end_object();
  return out.take();
}

std::string error_json(const CallError& error) {
  JsonWriter out;
  out.begin_object().key("kind").string(error.not_a_call ? call_error_kind : json_name(error.error.kind()));
  std::string named;
  // Ids "a" and "b" end the message with " (the parameters 'a', 'b')"; with no ids nothing is
  // added.
  for (const std::string& id : error.named_parameters) named += (named.empty() ? "" : ", ") + cli::quoted(id);
  if (!named.empty()) {
    named = (error.named_parameters.size() == 1 ? " (the parameter " : " (the parameters ") + named + ")";
  }
  write_members(out, error.error, error.parameter, std::nullopt, named);
  out.end_object();
  return out.take();
}

}  // namespace cli
