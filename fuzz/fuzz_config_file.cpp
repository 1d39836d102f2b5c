// Fuzz target: config files (cli/declare/config_files.hpp), TOML and JSON,
// on grammars drawn as fuzz_engine draws them (engine_model/drawn_grammar.hpp).
//
// The input draws a grammar, a command line and an environment as
// fuzz_engine does, and up to two config files: the one a variable names
// (the nearer) and the one in the user's config folder, each TOML or JSON,
// with a byte order mark or CRLF line ends now and then. A file holds a
// table per command (by name or alias, nested as the subcommands are), keys
// of every argument of its command, of another command's, of a positional's
// id, of a subcommand given no table and keys that are none of these, each
// given a value of its argument's own type or of another: booleans,
// integers, floats, strings, arrays, dates and nulls, the possible values,
// the ends of each range and the numbers just past them. Now and then a
// file is broken, or the variable names a file that is not there or a
// folder, or a file may set only some of the arguments.
//
// A model of the files (below) reads them as the engine documents it: a
// subcommand's key must hold a table; a key names a long name of its
// table's command, which the file may set; a flag takes a boolean, a
// counter an integer, a collected option an array, a number an integer (a
// floating one a float too), any other a string, each value then read as
// the command line reads it. The first mistake, in the file's order, refuses the
// parse with its kind at the mistake's path:line:column. The engine's model
// (engine_model.hpp) then predicts the parse with the files' settings: each
// value and its source (command line, environment, the nearer file, the
// farther, default; a conditional default only when its condition holds),
// and for a value from a file the place of its key. A broken property
// prints the grammar, the words, the environment and the files and aborts.
// An input that starts with "#!" holds a file of its own (check_raw_file).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/path_text.hpp"
#include "cli/declare/config_files.hpp"
#include "cli/parse/check/definition_check.hpp"
#include "cli/parse/read/parse.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "engine_model/engine_model.hpp"
#include "engine_model/parsed_values.hpp"
#include "scratch_folder.hpp"
#include "utf8.hpp"

namespace {

using cli::ErrorKind;
using engine_model::Draw;
using engine_model::DrawnArg;
using engine_model::DrawnCommand;
using engine_model::Kind;
using engine_model::Repeat;

// The files' scratch folder, one per process, so that runs side by side never share a file.
const std::filesystem::path& scratch() {
  const std::filesystem::path& folder = vorn_fuzz::scratch_folder("fuzz_config_file");
  static const bool made = std::filesystem::create_directories(folder / "user" / "tool");
  static_cast<void>(made);
  return folder;
}

// ---- A file as drawn: tables of keys, arrays and scalars ----

enum class Type : std::uint8_t { Table, Array, String, Integer, Float, Boolean, Other };

struct Place {
  std::size_t line = 0;
  std::size_t column = 0;
};

struct Node;
struct Member {
  std::string key;
  std::vector<Node> value;  // one node
  Place place{};            // of the key, once written
};
struct Node {
  Type type = Type::Other;
  std::string text{};  // as written in the file, for a scalar
  std::string word{};  // the word the engine reads it as
  std::vector<Node> items{};
  std::vector<Member> members{};
  Place place{};  // once written
};

std::string toml_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Texts, the choices of every kind, words that look like numbers, and the
// grammar's names (a string of a key's text must not be taken for the key).
constexpr std::array<std::string_view, 20> string_pool = {
    "x",    "",   "a b",   "\xc3\xa9",  "a,b",  "GET", "out.txt", "-",       "7",   "2.5",
    "true", "\\", "\"q\"", "tab\there", "name", "all", "count",   "dry-run", "run", "path"};
constexpr std::array<std::int64_t, 18> integer_pool = {0,
                                                       7,
                                                       -3,
                                                       10,
                                                       11,
                                                       -5,
                                                       -6,
                                                       1,
                                                       65535,
                                                       65536,
                                                       4294967295,
                                                       4294967296,
                                                       2147483647,
                                                       2147483648,
                                                       -2147483648,
                                                       -2147483649,
                                                       std::numeric_limits<std::int64_t>::max(),
                                                       std::numeric_limits<std::int64_t>::min()};
constexpr std::array<double, 10> float_pool = {0.5, -1.5, 2.5, 10, 1000, -0.0, 1e-300, 1.7976931348623157e308, 0, -1e3};

class FileDraw {
 public:
  FileDraw(Draw& draw, bool json) : draw_(draw), json_(json) {}

  Node integer(std::int64_t value) {
    Node node{Type::Integer, std::to_string(value), std::to_string(value)};
    if (json_) {
      if (value == 0 && draw_.chance(20)) node.text = node.word = "-0";
      return node;
    }
    // TOML's other spellings of the same integer.
    const std::size_t form = draw_.below(8);
    if (form == 0 && value >= 0) node.text = "+" + node.text;
    if (form == 1 && value > 0) {
      char hex[24];
      std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(value));
      node.text = hex;
    }
    if (form == 2 && value >= 1000) node.text.insert(node.text.size() - 3, "_");
    return node;
  }

  Node real(double value) {
    std::string text = engine_model::real_word(value);
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    Node node{Type::Float, text, json_ ? text : engine_model::real_word(value)};
    if (json_ && draw_.chance(20)) {  // an exponent in either case
      char exponent[40];
      std::snprintf(exponent, sizeof exponent, draw_.chance(50) ? "%.3E" : "%.3e", value);
      node.text = node.word = exponent;
    }
    return node;
  }

  // A scalar of any type, now and then one of the argument's own words.
  Node scalar(const DrawnArg* arg) {
    if (arg != nullptr && draw_.chance(30)) {
      if (!arg->choices.empty() && draw_.chance(50))
        return of_word(*arg, arg->choices[draw_.below(arg->choices.size())]);
      if (const std::optional<Node> end = range_end(*arg)) return *end;
    }
    switch (draw_.below(arg != nullptr ? 10 : 7)) {
      case 0: return {Type::Boolean, draw_.chance(50) ? "true" : "false", {}};
      case 1: return integer(integer_pool[draw_.below(integer_pool.size())]);
      case 2: return real(float_pool[draw_.below(float_pool.size())]);
      case 3: {
        const std::string text(string_pool[draw_.below(string_pool.size())]);
        return {Type::String, toml_string(text), text};
      }
      case 4:
        if (json_) {
          if (draw_.chance(50)) return {Type::Other, "null", {}};
          // Whole numbers past what TOML holds, and one too large for a double.
          constexpr std::array<std::string_view, 3> large = {"18446744073709551615", "18446744073709551616", "1e400"};
          const std::string text(large[draw_.below(large.size())]);
          return {text.find('e') != std::string::npos ? Type::Float : Type::Integer, text, text};
        }
        {
          constexpr std::array<std::string_view, 5> others = {"1979-05-27", "07:32:00", "inf", "-inf", "nan"};
          const std::string text(others[draw_.below(others.size())]);
          if (text.find(':') != std::string::npos || text.find('-', 1) != std::string::npos)
            return {Type::Other, text, {}};
          return {Type::Float, text, text};
        }
      default: return arg != nullptr ? own(*arg) : Node{Type::Boolean, "true", {}};
    }
  }

  // A value of the argument's own type, and for a collected one an array of them.
  Node value_for(const DrawnArg* arg) {
    const bool collected = arg != nullptr && arg->repeat == Repeat::Collect;
    if (collected ? draw_.chance(80) : draw_.chance(10)) {
      Node array{Type::Array, {}, {}};
      for (std::size_t n = draw_.below(4); n > 0; --n) array.items.push_back(scalar(arg));
      return array;
    }
    return scalar(arg);
  }

 private:
  // A scalar of the argument's own type.
  Node own(const DrawnArg& arg) {
    if (arg.kind == Kind::Flag) return {Type::Boolean, draw_.chance(50) ? "true" : "false", {}};
    if (arg.kind == Kind::Text || arg.kind == Kind::Path) {
      const std::string text(string_pool[draw_.below(string_pool.size())]);
      return {Type::String, toml_string(text), text};
    }
    if (arg.kind == Kind::F64 && draw_.chance(50)) return real(float_pool[draw_.below(float_pool.size())]);
    return integer(integer_pool[draw_.below(integer_pool.size())]);
  }

  // A possible value written in the argument's own type.
  Node of_word(const DrawnArg& arg, const std::string& word) {
    if (arg.kind == Kind::Text || arg.kind == Kind::Path) return {Type::String, toml_string(word), word};
    if (arg.kind == Kind::F64) return real(std::strtod(word.c_str(), nullptr));
    return integer(std::strtoll(word.c_str(), nullptr, 10));
  }

  // An end of the argument's range, or the number just past it.
  std::optional<Node> range_end(const DrawnArg& arg) {
    const engine_model::DrawnRange& range = arg.range;
    const bool outside = draw_.chance(50);
    if (range.min_whole && draw_.chance(50)) return integer(*range.min_whole - (outside ? 1 : 0));
    if (range.max_whole && draw_.chance(50)) return integer(*range.max_whole + (outside ? 1 : 0));
    if (range.min_real && draw_.chance(50))
      return real(outside ? std::nextafter(*range.min_real, -1e300) : *range.min_real);
    if (range.max_real && draw_.chance(50))
      return real(outside ? std::nextafter(*range.max_real, 1e300) : *range.max_real);
    return std::nullopt;
  }

  Draw& draw_;
  bool json_;
};

// Keys that name no argument: near misses, a positional's id, built-ins, a negation.
constexpr std::array<std::string_view, 8> other_keys = {"zz", "nam", "p0", "help", "version", "no-all", "o0", "NAME"};

bool has_key(const Node& table, std::string_view key) {
  return std::any_of(table.members.begin(), table.members.end(), [&](const Member& m) { return m.key == key; });
}

// The keys of `command`'s table: its own, another command's, its subcommands' tables and keys that are none.
Node draw_table(Draw& draw, FileDraw& values, const DrawnCommand& command, const DrawnCommand& root,
                std::size_t depth) {
  Node table{Type::Table, {}, {}};
  const std::size_t count = draw.below(6);
  for (std::size_t n = 0; n < count; ++n) {
    std::string key;
    const DrawnArg* arg = nullptr;
    const std::size_t choice = draw.below(10);
    if (choice < 6 && !command.args.empty()) {
      arg = &command.args[draw.below(command.args.size())];
      key = arg->long_name.empty() ? arg->id : arg->long_name;
    } else if (choice < 7) {
      // A long name of another command of the tree (the root's or a subcommand's).
      const DrawnCommand* other = &root;
      if (!root.subcommands.empty() && draw.chance(70)) other = &root.subcommands[draw.below(root.subcommands.size())];
      if (other->args.empty()) continue;
      arg = &other->args[draw.below(other->args.size())];
      key = arg->long_name;
    } else if (choice < 8 && !command.subcommands.empty()) {
      const DrawnCommand& sub = command.subcommands[draw.below(command.subcommands.size())];
      key = !sub.aliases.empty() && draw.chance(25) ? sub.aliases.front() : sub.name;
      if (has_key(table, key)) continue;
      if (depth < 3 && draw.chance(85)) {
        table.members.push_back({key, {draw_table(draw, values, sub, root, depth + 1)}});
      } else {
        table.members.push_back({key, {values.scalar(nullptr)}});
      }
      continue;
    } else {
      key = std::string(other_keys[draw.below(other_keys.size())]);
    }
    if (key.empty() || has_key(table, key)) continue;
    table.members.push_back({key, {values.value_for(arg)}});
  }
  return table;
}

// ---- Writing a file, keeping each key's and value's place ----

std::size_t code_points(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return count;
}

class Writer {
 public:
  explicit Writer(std::string_view line_end) : line_end_(line_end) {}
  [[nodiscard]] Place here() const { return {line_, code_points(current_) + 1}; }
  void add(std::string_view text) { current_ += text; }
  void end_line() {
    out_ += current_;
    out_ += line_end_;
    current_.clear();
    ++line_;
  }
  std::string take() {
    out_ += current_;
    return std::move(out_);
  }

 private:
  std::string_view line_end_;
  std::string out_;
  std::string current_;
  std::size_t line_ = 1;
};

void write_toml_value(Writer& out, Node& node) {
  node.place = out.here();
  if (node.type != Type::Array) {
    out.add(node.text);
    return;
  }
  out.add("[");
  for (std::size_t i = 0; i < node.items.size(); ++i) {
    if (i > 0) out.add(", ");
    write_toml_value(out, node.items[i]);
  }
  out.add("]");
}

// The keys of `table` that hold no table, then a header and the keys of each that does.
void write_toml_table(Writer& out, Node& table, const std::string& header) {
  for (Member& member : table.members) {
    if (member.value.front().type == Type::Table) continue;
    member.place = out.here();
    out.add(member.key + " = ");
    write_toml_value(out, member.value.front());
    out.end_line();
  }
  for (Member& member : table.members) {
    if (member.value.front().type != Type::Table) continue;
    const std::string name = header.empty() ? member.key : header + "." + member.key;
    out.add("[" + (header.empty() ? std::string() : header + "."));
    member.place = out.here();
    member.value.front().place = member.place;
    out.add(member.key + "]");
    out.end_line();
    write_toml_table(out, member.value.front(), name);
  }
}

void write_json_value(Writer& out, Node& node, Place place, std::size_t indent);

void write_json_table(Writer& out, Node& table, std::size_t indent) {
  out.add("{");
  out.end_line();
  for (std::size_t i = 0; i < table.members.size(); ++i) {
    Member& member = table.members[i];
    out.add(std::string(indent + 2, ' '));
    member.place = out.here();
    out.add(toml_string(member.key) + ": ");
    write_json_value(out, member.value.front(), member.place, indent + 2);
    if (i + 1 < table.members.size()) out.add(",");
    out.end_line();
  }
  out.add(std::string(indent, ' ') + "}");
}

// A JSON value's place is its key's: the reader keeps none of its own.
void write_json_value(Writer& out, Node& node, Place place, std::size_t indent) {
  node.place = place;
  if (node.type == Type::Table) {
    write_json_table(out, node, indent);
  } else if (node.type == Type::Array) {
    out.add("[");
    for (std::size_t i = 0; i < node.items.size(); ++i) {
      if (i > 0) out.add(", ");
      write_json_value(out, node.items[i], place, indent);
    }
    out.add("]");
  } else {
    out.add(node.text);
  }
}

// ---- The model of a file's check ----

struct FileModel {
  std::string shown;  // its path as messages and places name it
  bool json = false;
  Node root;
  bool broken = false;  // written so that its reader refuses it
  std::string text{};   // as written
};

struct Refusal {
  ErrorKind kind = ErrorKind::InvalidValue;
  std::string prefix;  // the start of its message: "PATH:LINE:COLUMN: " or "PATH:"
};

struct Check {
  const std::vector<std::string_view>* settable = nullptr;  // empty: every named argument
  const FileModel* file = nullptr;
  std::vector<engine_model::ConfigSetting>* settings = nullptr;

  [[nodiscard]] std::string at(Place place) const {
    return file->shown + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
  }

  // The word a scalar gives an argument, or why it is refused.
  std::optional<Refusal> scalar(const DrawnArg& arg, const Node& node, std::string& canonical) const {
    const bool numeric = arg.kind != Kind::Text && arg.kind != Kind::Path;
    const bool fits = numeric ? node.type == Type::Integer || (arg.kind == Kind::F64 && node.type == Type::Float)
                              : node.type == Type::String;
    if (!fits) return Refusal{ErrorKind::InvalidValue, at(node.place)};
    if (!engine_model::accepts(arg, node.word, canonical)) return Refusal{ErrorKind::InvalidValue, at(node.place)};
    return std::nullopt;
  }

  std::optional<Refusal> values(const DrawnArg& arg, const Node& node, std::vector<std::string>& out) const {
    std::string canonical;
    if (arg.kind == Kind::Flag) {
      if (node.type != Type::Boolean) return Refusal{ErrorKind::InvalidValue, at(node.place)};
      out.push_back(node.text);
      return std::nullopt;
    }
    if (arg.repeat == Repeat::Count) {
      if (node.type != Type::Integer || !engine_model::accepts(arg, node.word, canonical))
        return Refusal{ErrorKind::InvalidValue, at(node.place)};
      out.push_back(canonical);
      return std::nullopt;
    }
    if (arg.repeatable()) {
      if (node.type != Type::Array) return Refusal{ErrorKind::InvalidValue, at(node.place)};
      for (const Node& item : node.items) {
        if (std::optional<Refusal> refused = scalar(arg, item, canonical)) return refused;
        out.push_back(canonical);
      }
      return std::nullopt;
    }
    if (std::optional<Refusal> refused = scalar(arg, node, canonical)) return refused;
    out.push_back(canonical);
    return std::nullopt;
  }

  std::optional<Refusal> table(const Node& node, const DrawnCommand& command, std::vector<std::string>& path) const {
    // Both readers hand a table's keys over in file order: TOML's writer puts
    // the keys that hold no table before the tables' headers.
    std::vector<const Member*> members;
    for (const Member& member : node.members) members.push_back(&member);
    if (!file->json) {
      std::stable_sort(members.begin(), members.end(), [](const Member* a, const Member* b) {
        return a->place.line != b->place.line ? a->place.line < b->place.line : a->place.column < b->place.column;
      });
    }
    for (const Member* member : members) {
      const Node& value = member->value.front();
      if (const DrawnCommand* sub = command.find_subcommand(member->key)) {
        if (value.type != Type::Table) return Refusal{ErrorKind::InvalidValue, at(member->place)};
        path.push_back(sub->name);
        std::optional<Refusal> inner = table(value, *sub, path);
        path.pop_back();
        if (inner) return inner;
        continue;
      }
      const DrawnArg* arg = command.find_long(member->key);
      if (arg == nullptr) return Refusal{ErrorKind::UnknownArgument, at(member->place)};
      if (!settable->empty() && std::find(settable->begin(), settable->end(), arg->id) == settable->end())
        return Refusal{ErrorKind::InvalidValue, at(member->place)};
      engine_model::ConfigSetting setting{path, arg->id, {}, at(member->place)};
      setting.place.resize(setting.place.size() - 2);  // no ": "
      if (std::optional<Refusal> refused = values(*arg, value, setting.values)) return refused;
      settings->push_back(std::move(setting));
    }
    return std::nullopt;
  }
};

// ---- The environment the parse sees ----

engine_model::Environment& environment() {
  static engine_model::Environment variables;
  return variables;
}
std::optional<std::string> lookup(std::string_view name) {
  for (const auto& [known, value] : environment()) {
    if (known == name) return value;
  }
  return std::nullopt;
}

std::string shown_words(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += " '" + word + "'";
  return out;
}

std::string joined(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const std::string& value : values) out += "'" + value + "' ";
  return out + "]";
}

struct Run {
  const DrawnCommand* drawn = nullptr;
  const std::vector<std::string>* words = nullptr;
  std::vector<FileModel> files;
};

[[noreturn]] void broken(const Run& run, const std::string& what) {
  std::string variables;
  for (const auto& [name, value] : environment()) variables.append(" ").append(name).append("='").append(value) += "'";
  std::fprintf(stderr, "property broken: %s\ngrammar:\n%swords:%s\nenvironment:%s\n", what.c_str(),
               engine_model::describe(*run.drawn).c_str(), shown_words(*run.words).c_str(), variables.c_str());
  for (const FileModel& file : run.files)
    std::fprintf(stderr, "--- %s\n%s\n---\n", file.shown.c_str(), file.text.c_str());
  vorn_fuzz::remove_scratch_folder();
  std::abort();
}

constexpr std::array<const char*, 5> source_names = {"none", "command line", "environment", "default", "config file"};

// A file of `drawn`'s tree in either format, written where `path` says.
FileModel draw_file(Draw& draw, const DrawnCommand& drawn, const std::filesystem::path& path) {
  FileModel file;
  file.shown = cli::path_text(std::filesystem::path(path).make_preferred());
  file.json = file.shown.ends_with(".json");
  FileDraw values(draw, file.json);
  file.root = draw_table(draw, values, drawn, drawn, 0);
  Writer out(draw.chance(20) ? "\r\n" : "\n");
  if (file.json) {
    write_json_table(out, file.root, 0);
    out.end_line();
  } else {
    write_toml_table(out, file.root, "");
  }
  file.text = out.take();
  if (draw.chance(5)) {
    file.broken = true;
    file.text += file.json ? "," : "= 5\n";
  }
  const std::string bom = draw.chance(10) ? "\xEF\xBB\xBF" : "";
  std::ofstream(path, std::ios::binary) << bom << file.text;
  return file;
}

// An input "#!" GRAMMAR FILE: a JSON file of any bytes, which no model reads. The
// parse must not crash; a refusal that is the file's names it; a value from
// it names a line the file has.
constexpr std::size_t raw_grammar_bytes = 48;
int check_raw_file(const std::uint8_t* data, std::size_t size) {
  const std::size_t grammar_bytes = std::min(size, raw_grammar_bytes);
  Draw draw(data, grammar_bytes);
  const DrawnCommand drawn = engine_model::draw_grammar(draw);
  const std::vector<std::string> words = {"tool"};
  const std::string text(reinterpret_cast<const char*>(data) + grammar_bytes, size - grammar_bytes);
  // JSON only: toml++ 3.3 (Debian's) meets some inputs of its own bytes with
  // undefined behaviour, which the sanitizers report: an assumption that
  // fails in some table headers, and __builtin_unreachable when it skips
  // white space before a code point past U+00A0 after a line-ending backslash
  // in a multi-line string (the reader refuses such a code point elsewhere
  // outside strings and comments before toml++ sees it).
  const std::filesystem::path path = scratch() / "raw.json";
  std::ofstream(path, std::ios::binary) << text;
  environment() = {{"TOOL_CONFIG", cli::path_text(path)}};
  Run run{&drawn, &words, {}};
  run.files.push_back(FileModel{cli::path_text(path), true, {}, false, text});

  const cli::ConfigFiles files{.env = "TOOL_CONFIG"};
  const cli::HelpTexts texts{.config_files = &files};
  cli::Command root = engine_model::declare(drawn);
  root.with_help_texts(texts);
  cli::ParseOptions options;
  options.environment = lookup;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, words, options);
  const std::string shown = cli::path_text(path);
  if (!parsed) {
    const std::string message(parsed.error().message());
    const bool names_it = message.starts_with(shown + ":") || message.find("'" + shown + "'") != std::string::npos;
    // A refusal that is not the file's: a required argument the file did not set, the help a command shows.
    if (!names_it &&
        (parsed.error().kind() == ErrorKind::InvalidValue || parsed.error().kind() == ErrorKind::UnknownArgument))
      broken(run, "a refused file not named: " + parsed.error().debug_text());
    return 0;
  }
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const DrawnArg& arg : drawn.args) {
    if (parsed->source(arg.id) != cli::ValueSource::ConfigFile) continue;
    const std::string origin(parsed->origin(arg.id).value_or(""));
    const std::size_t line =
        origin.starts_with(shown + ":") ? std::strtoull(origin.c_str() + shown.size() + 1, nullptr, 10) : 0;
    if (line == 0 || line > lines) broken(run, "'" + arg.id + "' is said to come from '" + origin + "'");
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 2 && data[0] == '#' && data[1] == '!') return check_raw_file(data + 2, size - 2);
  Draw draw(data, size);
  const DrawnCommand drawn = engine_model::draw_grammar(draw);
  const std::vector<std::string> words = engine_model::draw_words(draw, drawn);
  environment() = engine_model::draw_environment(draw, drawn);
  Run run{&drawn, &words, {}};

  // The files: the one TOOL_CONFIG names (it must be there), then the user's.
  const std::filesystem::path& folder = scratch();
  static constexpr std::array<std::string_view, 2> user_files = {"config.toml", "config.json"};
  const bool user_json = draw.chance(50);
  cli::ConfigFiles files{.env = "TOOL_CONFIG", .user_file = user_files[user_json ? 1 : 0]};
  engine_model::ConfigInput config;
  std::optional<Refusal> refused;
  std::vector<std::filesystem::path> written;

  const std::size_t near = draw.below(8);  // 0-4: a file, 5: none there, 6: a folder, 7: the variable empty
  std::filesystem::path near_path = folder / (draw.chance(50) ? "near.json" : "near.toml");
  std::filesystem::remove(folder / "near.json");
  std::filesystem::remove(folder / "near.toml");
  if (near == 5) near_path = folder / "missing.toml";
  if (near == 6) near_path = folder / "user";
  environment().emplace_back("TOOL_CONFIG", near == 7 ? std::string() : cli::path_text(near_path));
  if (near < 5) {
    run.files.push_back(draw_file(draw, drawn, near_path));
  } else if (near < 7) {
    refused = Refusal{ErrorKind::InvalidValue, "cannot read the config file"};
  }
  const std::filesystem::path user_path = folder / "user" / "tool" / user_files[user_json ? 1 : 0];
  std::filesystem::remove(folder / "user" / "tool" / "config.toml");
  std::filesystem::remove(folder / "user" / "tool" / "config.json");
  // The user's config folder as Linux and Windows find it.
  environment().emplace_back("XDG_CONFIG_HOME", cli::path_text(folder / "user"));
  environment().emplace_back("APPDATA", cli::path_text(folder / "user"));
  if (draw.chance(70)) run.files.push_back(draw_file(draw, drawn, user_path));

  // Now and then a file may set only some of the arguments.
  static constexpr std::array<std::string_view, 4> ids = {"o0", "o1", "o2", "o3"};
  std::vector<std::string_view> settable;
  if (draw.chance(20)) {
    for (std::string_view id : ids) {
      if (draw.chance(50)) settable.push_back(id);
    }
    if (settable.empty()) settable.push_back(ids[0]);
  }
  files.settable = settable;

  // Every file is read before any is checked.
  for (const FileModel& file : run.files) {
    if (!refused && !vorn_fuzz::is_strict_utf8(file.text))
      refused = Refusal{ErrorKind::InvalidValue, "cannot read the config file"};
  }
  for (const FileModel& file : run.files) {
    if (refused) break;
    if (file.broken) {
      refused = Refusal{ErrorKind::InvalidValue, file.shown + ":"};
      break;
    }
    std::vector<std::string> path;
    const Check check{&settable, &file, &config.settings};
    refused = check.table(file.root, drawn, path);
  }
  if (refused) config.refused = refused->kind;

  cli::Command root = engine_model::declare(drawn);
  const cli::HelpTexts texts{.config_files = &files};
  root.with_help_texts(texts);
  if (const std::vector<std::string> problems = cli::definition_problems(root); !problems.empty())
    broken(run, "the drawn grammar is refused by the definition checks: " + problems.front());

  cli::ParseOptions options;
  options.environment = lookup;
  cli::Result<cli::Matches, cli::Error> parsed = cli::parse(root, words, options);
  const engine_model::Prediction expected = engine_model::predict(drawn, words, environment(), &config);
  if (expected.error) {
    if (parsed)
      broken(run, "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse succeeds");
    if (parsed.error().kind() != *expected.error) {
      broken(run, "the model expects " + std::string(cli::to_string(*expected.error)) + ", the parse gives " +
                      parsed.error().debug_text());
    }
    // A refused file: the message starts with the mistake's place (a read that fails, with what it says).
    if (expected.config_refused) {
      const std::string message(parsed.error().message());
      const bool unreadable = refused->prefix == "cannot read the config file";
      if (unreadable ? message.find(refused->prefix) == std::string::npos : !message.starts_with(refused->prefix)) {
        broken(run, "the model expects a message starting '" + refused->prefix + "', the parse gives " +
                        parsed.error().debug_text());
      }
    }
    return 0;
  }
  if (!parsed) broken(run, "the model expects success, the parse gives " + parsed.error().debug_text());

  cli::Matches matches = std::move(*parsed);
  const DrawnCommand* command = &drawn;
  for (std::size_t d = 0; d < expected.levels.size(); ++d) {
    const engine_model::LevelValues& level = expected.levels[d];
    for (std::size_t a = 0; a < command->args.size(); ++a) {
      const DrawnArg& arg = command->args[a];
      const engine_model::Source source = engine_model::source_of(matches.source(arg.id));
      const std::optional<std::string_view> origin = matches.origin(arg.id);
      const std::vector<std::string> actual = engine_model::parsed_values(matches, arg);
      const std::string where = "level " + std::to_string(d) + ", '" + arg.id + "': ";
      if (actual != level.values[a].second) {
        broken(run,
               where + "the model expects " + joined(level.values[a].second) + ", the parse gives " + joined(actual));
      }
      if (source != level.sources[a]) {
        broken(run, where + "the model expects values from the " +
                        source_names[static_cast<std::size_t>(level.sources[a])] + ", the parse says the " +
                        source_names[static_cast<std::size_t>(source)]);
      }
      if (source == engine_model::Source::ConfigFile && origin.value_or("") != level.places[a]) {
        broken(run, where + "the model expects the value from " + level.places[a] + ", the parse says from '" +
                        std::string(origin.value_or("")) + "'");
      }
    }
    std::optional<cli::SubcommandMatch> sub = matches.take_subcommand();
    if (d + 1 == expected.levels.size()) break;
    const std::string& next = expected.levels[d + 1].command;
    if (!sub || sub->name != next) broken(run, "the model expects the subcommand '" + next + "'");
    command = command->find_subcommand(next);
    matches = std::move(sub->matches);
  }
  return 0;
}
