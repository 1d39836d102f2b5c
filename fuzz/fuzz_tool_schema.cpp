// Fuzz target: the tool schemas (cli/serve/json_api/tool_json.hpp) of
// grammars drawn as fuzz_engine draws them (engine_model/drawn_grammar.hpp),
// against the call path and the engine's value rules.
//
// For every tool of the drawn tree, every argument of its command has a
// parameter under its id, required exactly when the argument is; and for
// each argument that takes a value, its value schema (the item schema of a
// list) accepts a JSON value exactly when the call path takes it: to_argv()
// turns a call of that one parameter into a word the command line takes
// (engine_model::accepts, which fuzz_engine holds to the parse), rather than
// refusing it or writing a word the parse refuses. The values: numbers of
// its kind at each end of its range and of its kind and just past them, its
// possible values, zero and numbers from the input, each as a JSON number
// (for whole kinds in an exponent form and with a fraction of zero too), and
// texts among its possible values and not. The schema is read by a
// validator of the keywords a value schema uses here (type, minimum,
// maximum, the exclusive ones, enum, const, minLength, not), numbers compared by
// value as JSON compares them. Each global a tool inherits, called alone, is
// read by the parse as that global at its own command. A broken property
// prints the grammar, the parameter and the value and aborts.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/base/json/json_reader.hpp"
#include "cli/base/json/json_writer.hpp"
#include "cli/parse/read/parse.hpp"
#include "cli/serve/json_api/tool_json.hpp"
#include "cli/serve/mcp/json_text.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"
#include "schema_check.hpp"

namespace {

using cli::JsonValue;
using engine_model::DrawnArg;
using engine_model::DrawnCommand;
using engine_model::Kind;
using Type = JsonValue::Type;
using schema_check::joined;
using schema_check::number_of;
using schema_check::type_matches;

[[noreturn]] void broken(const DrawnCommand& drawn, const std::string& what) {
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%s", what.c_str(), engine_model::describe(drawn).c_str());
  std::abort();
}

bool same_value(const JsonValue& a, const JsonValue& b) {
  if (a.type != b.type) return false;
  if (a.type == Type::Number) return number_of(a.text) == number_of(b.text);
  return cli::json_text(a) == cli::json_text(b);
}

std::size_t code_points(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return count;
}

// Whether `schema` accepts `value`, for the keywords a value schema uses; an
// unknown keyword that could refuse a value is reported.
bool accepts(const JsonValue& schema, const JsonValue& value, const DrawnCommand& drawn) {
  for (const cli::JsonMember& keyword : schema.members) {
    const std::string& key = keyword.name;
    const JsonValue& rule = keyword.value;
    if (key == "type") {
      bool any = false;
      if (rule.type == Type::String) any = type_matches(rule.text, value);
      for (const JsonValue& one : rule.items) any = any || type_matches(one.text, value);
      if (!any) return false;
    } else if (key == "minimum" || key == "maximum" || key == "exclusiveMinimum" || key == "exclusiveMaximum") {
      if (value.type != Type::Number) continue;
      const long double number = number_of(value.text);
      const long double bound = number_of(rule.text);
      if (key == "minimum" && number < bound) return false;
      if (key == "maximum" && number > bound) return false;
      if (key == "exclusiveMinimum" && number <= bound) return false;
      if (key == "exclusiveMaximum" && number >= bound) return false;
    } else if (key == "not") {  // `"not": {}` for a parameter no value can take
      if (rule.type != Type::Object) broken(drawn, "a value schema whose 'not' is no object");
      if (accepts(rule, value, drawn)) return false;
    } else if (key == "enum") {
      bool any = false;
      for (const JsonValue& one : rule.items) any = any || same_value(one, value);
      if (!any) return false;
    } else if (key == "const") {
      if (!same_value(rule, value)) return false;
    } else if (key == "minLength") {
      if (value.type == Type::String && code_points(value.text) < number_of(rule.text)) return false;
    } else if (key == "pattern") {
      // No NUL and no lone surrogate: the drawn values hold neither.
    } else if (key != "description" && key != "default" && key != "title") {
      broken(drawn, "a value schema with the keyword '" + key + "', which this validator does not know");
    }
  }
  return true;
}

// Whole numbers past 64 bits, for the neighbours of a kind's limits.
__extension__ using Wide = __int128;
__extension__ using WideMagnitude = unsigned __int128;

std::string decimal(Wide value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  WideMagnitude magnitude = negative ? -static_cast<WideMagnitude>(value) : static_cast<WideMagnitude>(value);
  std::string digits;
  while (magnitude > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  }
  return negative ? "-" + digits : digits;
}

std::string real(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

struct Candidate {
  std::string json;  // the value as a JSON literal
  std::string word;  // the same value as a command-line word
};

// Values of `arg`'s kind near everything that bounds it, and a few from the input.
std::vector<Candidate> candidates(engine_model::Draw& draw, const DrawnArg& arg) {
  std::vector<Candidate> out;
  const auto whole = [&out](Wide value) {
    out.push_back({decimal(value), decimal(value)});
    if (value % 1000 == 0 && value != 0) out.push_back({decimal(value / 1000) + "E3", decimal(value)});
    if (value >= -1000000 && value <= 1000000) out.push_back({decimal(value) + ".0", decimal(value)});
  };
  const auto floating = [&out](double value) {
    if (std::isfinite(value)) out.push_back({real(value), real(value)});
  };
  switch (arg.kind) {
    case Kind::U64:
    case Kind::U32:
    case Kind::I32:
    case Kind::I64: {
      Wide min = 0;
      Wide max = 0;
      switch (arg.kind) {
        case Kind::U64: max = std::numeric_limits<std::uint64_t>::max(); break;
        case Kind::U32: max = std::numeric_limits<std::uint32_t>::max(); break;
        case Kind::I32:
          min = std::numeric_limits<std::int32_t>::min();
          max = std::numeric_limits<std::int32_t>::max();
          break;
        default:
          min = std::numeric_limits<std::int64_t>::min();
          max = std::numeric_limits<std::int64_t>::max();
          break;
      }
      std::vector<Wide> ends = {min, max, 0};
      if (arg.range.min_whole) ends.push_back(*arg.range.min_whole);
      if (arg.range.max_whole) ends.push_back(*arg.range.max_whole);
      for (const Wide end : ends) {
        whole(end - 1);
        whole(end);
        whole(end + 1);
      }
      for (int n = 0; n < 3; ++n) {
        const auto high = static_cast<std::int64_t>(draw.below(256)) - 128;
        whole(high * static_cast<Wide>(draw.below(256) + 1) * (draw.chance(50) ? 1 : 1'000'000'007));
      }
      break;
    }
    case Kind::F64: {
      std::vector<double> ends = {0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
      if (arg.range.min_real) ends.push_back(*arg.range.min_real);
      if (arg.range.max_real) ends.push_back(*arg.range.max_real);
      for (const double end : ends) {
        floating(std::nextafter(end, -std::numeric_limits<double>::infinity()));
        floating(end);
        floating(std::nextafter(end, std::numeric_limits<double>::infinity()));
      }
      floating((static_cast<double>(draw.below(256)) - 128) / static_cast<double>(draw.below(16) + 1));
      break;
    }
    case Kind::Text:
    case Kind::Path:
      for (const char* text : {"x", "", "GET", "a b", "-", "--x"}) {
        cli::JsonWriter json;
        json.string(text);
        out.push_back({json.take(), text});
      }
      break;
    case Kind::Flag: break;
  }
  // The possible values, as JSON of the kind and as typed.
  for (const std::string& choice : arg.choices) {
    std::string canonical;
    if (arg.kind == Kind::Text || arg.kind == Kind::Path) {
      cli::JsonWriter json;
      json.string(choice);
      out.push_back({json.take(), choice});
    } else if (engine_model::accepts(arg, choice, canonical)) {
      out.push_back({canonical, canonical});
    }
  }
  return out;
}

const JsonValue* member(const JsonValue* object, std::string_view key) {
  return object != nullptr && object->type == Type::Object ? object->find(key) : nullptr;
}

// What the call path makes of `value` as the one parameter `arg` of `tool`:
// the word to_argv() writes, or none when it refuses the value; nothing at
// all when it refuses the call for another reason.
std::optional<std::optional<std::string>> call_word(const cli::Command& root, const std::string& tool,
                                                    const DrawnArg& arg, const std::string& value, bool list) {
  cli::JsonWriter call;
  call.begin_object().key("tool").string(tool).key("arguments").begin_object().key(arg.id);
  call.raw(list ? "[" + value + "]" : value).end_object().end_object();
  const cli::Result<JsonValue, std::string> read = cli::read_json(call.take());
  if (!read) return std::nullopt;
  const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "tool", *read);
  if (!argv) {
    if (argv.error().parameter == arg.id) return std::optional<std::string>();
    return std::nullopt;
  }
  const auto end_of_options = std::find(argv->begin(), argv->end(), "--");
  if (end_of_options != argv->end() && end_of_options + 1 != argv->end()) return *(end_of_options + 1);
  const std::string& last = argv->back();
  const std::size_t equals = last.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return last.substr(equals + 1);
}

// A counted flag's parameter: the schema accepts a value exactly when the
// call path takes it, and then the command line holds the flag that many times.
void check_count(const DrawnCommand& drawn, const cli::Command& root, const std::string& tool, const DrawnArg& arg,
                 const JsonValue& schema, const std::string& where) {
  const std::string spelling = arg.long_name.empty() ? std::string("-") + arg.short_name : "--" + arg.long_name;
  for (const char* candidate :
       {"0", "1", "2", "3", "999", "1000", "1001", "-1", "1.0", "1e2", "2.5", "-0", "true", "\"3\"", "null"}) {
    const cli::Result<JsonValue, std::string> value = cli::read_json(candidate);
    cli::JsonWriter call;
    call.begin_object().key("tool").string(tool).key("arguments").begin_object().key(arg.id).raw(candidate);
    call.end_object().end_object();
    const cli::Result<JsonValue, std::string> read = cli::read_json(call.take());
    const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "tool", *read);
    if (!argv && argv.error().parameter != arg.id) continue;  // refused for another reason
    const bool schema_takes = accepts(schema, *value, drawn);
    if (schema_takes != argv.has_value()) {
      broken(drawn, where + ": the schema " + cli::json_text(schema) + (schema_takes ? " accepts " : " refuses ") +
                        candidate + ", which the call " + (argv ? "takes" : "refuses"));
    }
    if (!argv) continue;
    const auto times = std::count(argv->begin(), argv->end(), spelling);
    const long double expected = value->type == JsonValue::Type::Number ? number_of(value->text) : 0;
    if (static_cast<long double>(times) != expected) {
      broken(drawn,
             joined({where, ": the call of ", candidate, " gives ", spelling, " ", std::to_string(times), " times"}));
    }
  }
}

void check_tool(engine_model::Draw& draw, const DrawnCommand& drawn, const cli::Command& root,
                const DrawnCommand& command, const JsonValue& parameters, const std::string& tool) {
  const JsonValue* properties = member(&parameters, "properties");
  const JsonValue* required = member(&parameters, "required");
  for (const DrawnArg& arg : command.args) {
    const std::string where = "tool '" + tool + "', parameter '" + arg.id + "'";
    const JsonValue* schema = member(properties, arg.id);
    if (schema == nullptr) broken(drawn, where + ": missing from the schema");
    bool listed = false;
    if (required != nullptr) {
      for (const JsonValue& id : required->items) listed = listed || id.text == arg.id;
    }
    if (listed != arg.required) broken(drawn, where + ": required in the schema exactly when the argument is");
    if (arg.repeat == engine_model::Repeat::Count) {
      check_count(drawn, root, tool, arg, *schema, where);
      continue;
    }
    if (arg.takes_no_value()) continue;
    const JsonValue* items = member(schema, "items");
    const JsonValue& value_schema = items != nullptr ? *items : *schema;
    for (const Candidate& candidate : candidates(draw, arg)) {
      const cli::Result<JsonValue, std::string> value = cli::read_json(candidate.json);
      if (!value) broken(drawn, where + ": the candidate " + candidate.json + " is no JSON");
      const std::optional<std::optional<std::string>> word =
          call_word(root, tool, arg, candidate.json, items != nullptr);
      if (!word) continue;
      std::string canonical;
      const bool taken = word->has_value() && engine_model::accepts(arg, **word, canonical);
      if (accepts(value_schema, *value, drawn) != taken) {
        broken(drawn, where + ": the schema " + cli::json_text(value_schema) + (taken ? " refuses " : " accepts ") +
                          candidate.json + ", which the call " +
                          (word->has_value()
                               ? "writes as '" + **word + "' and the command line " + (taken ? "takes" : "refuses")
                               : std::string("refuses")));
      }
    }
  }
}

// A call of `arg` alone, a global of the command at `depth` on the path of
// `tool`: the parse reads the word the call writes for it as that global, at
// that command, or refuses the line for what the call left out (a required
// argument, any word for a command that wants one), never for a word the
// call gave, as a name that a nearer argument also takes would be.
void check_global(const DrawnCommand& drawn, const cli::Command& root, const std::string& tool, const DrawnArg& arg,
                  std::size_t depth, const std::string& value) {
  cli::JsonWriter call;
  call.begin_object().key("tool").string(tool).key("arguments").begin_object().key(arg.id);
  call.raw(arg.repeatable() ? "[" + value + "]" : value).end_object().end_object();
  const cli::Result<JsonValue, std::string> read = cli::read_json(call.take());
  if (!read) return;
  const cli::Result<std::vector<std::string>, cli::CallError> argv = cli::to_argv(root, "tool", *read);
  if (!argv) return;
  // A value no word can say (false, for a flag without a negation) leaves the
  // line as a call without it: there is then nothing to read for the global.
  cli::JsonWriter bare_call;
  bare_call.begin_object().key("tool").string(tool).key("arguments").begin_object().end_object().end_object();
  const cli::Result<JsonValue, std::string> bare = cli::read_json(bare_call.take());
  if (bare) {
    const cli::Result<std::vector<std::string>, cli::CallError> without = cli::to_argv(root, "tool", *bare);
    if (without && *without == *argv) return;
  }
  std::string line;
  for (const std::string& word : *argv) line += " '" + word + "'";
  const std::string where = "tool '" + tool + "', the global '" + arg.id + "' as " + value + ", written" + line;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, *argv);
  if (!parsed) {
    const cli::ErrorKind kind = parsed.error().kind();
    const bool about_a_word = kind == cli::ErrorKind::InvalidValue || kind == cli::ErrorKind::UnexpectedValue ||
                              kind == cli::ErrorKind::ArgumentConflict || kind == cli::ErrorKind::UnknownArgument;
    if (about_a_word && cli::call_error(root, *argv, parsed.error()).parameter != arg.id) {
      broken(drawn, where + ": the parse refuses it for another argument: " + parsed.error().message());
    }
    return;
  }
  cli::Matches level = std::move(*parsed);
  for (std::size_t d = 0; d < depth; ++d) {
    std::optional<cli::SubcommandMatch> sub = level.take_subcommand();
    if (!sub) broken(drawn, where + ": the parse stops above the tool");
    level = std::move(sub->matches);
  }
  if (level.source(arg.id) != cli::ValueSource::CommandLine) {
    broken(drawn, where + ": the parse does not read it for the global");
  }
}

// The globals a tool inherits (the nearest of an id; none the tool's own
// command declares), each called alone with values of its kind.
void check_globals(engine_model::Draw& draw, const DrawnCommand& drawn, const cli::Command& root,
                   const cli::Tool& tool) {
  std::vector<std::pair<const DrawnArg*, std::size_t>> globals;
  const DrawnCommand* at = &drawn;
  for (std::size_t depth = 0; depth < tool.path.size() && at != nullptr; ++depth) {
    for (const DrawnArg& arg : at->args) {
      if (!arg.global) continue;
      std::erase_if(globals, [&](const auto& farther) { return farther.first->id == arg.id; });
      globals.emplace_back(&arg, depth);
    }
    at = at->find_subcommand(tool.path[depth]);
  }
  if (at == nullptr) return;
  for (const auto& [global, depth] : globals) {
    const DrawnArg& arg = *global;  // clang 14 cannot capture a structured binding
    if (std::any_of(at->args.begin(), at->args.end(), [&](const DrawnArg& own) { return own.id == arg.id; })) {
      continue;
    }
    std::vector<std::string> values;
    if (arg.kind == Kind::Flag && arg.repeat != engine_model::Repeat::Count) {
      values = {"true", "false"};
    } else if (arg.repeat == engine_model::Repeat::Count) {
      values = {"1"};
    } else {
      for (const Candidate& candidate : candidates(draw, arg)) values.push_back(candidate.json);
    }
    for (const std::string& value : values) check_global(drawn, root, tool.name, arg, depth, value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine_model::Draw draw(data, size);
  const DrawnCommand drawn = engine_model::draw_grammar(draw);
  const cli::Command root = engine_model::declare(drawn);
  const cli::Result<JsonValue, std::string> described = cli::read_json(cli::tools_json(root));
  if (!described) broken(drawn, "tools_json() is no JSON: " + described.error());
  const JsonValue* listed = described->find("tools");
  const std::vector<cli::Tool> tools = cli::tools_of(root);
  if (listed == nullptr || listed->items.size() != tools.size()) broken(drawn, "tools_json() lists other tools");
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const DrawnCommand* command = &drawn;
    for (std::string_view word : tools[i].path) {
      command = command->find_subcommand(word);
      if (command == nullptr) broken(drawn, "the tool '" + tools[i].name + "' is no drawn command");
    }
    const JsonValue* parameters = member(&listed->items[i], "parameters");
    if (parameters == nullptr) broken(drawn, "the tool '" + tools[i].name + "' has no parameters");
    check_tool(draw, drawn, root, *command, *parameters, tools[i].name);
    check_globals(draw, drawn, root, tools[i]);
  }
  return 0;
}
