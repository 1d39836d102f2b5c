// Writes a libFuzzer dictionary, generated from what the target reads so that
// the dictionary follows it. Usage: make_dict KIND OUTPUT, where KIND is
//  - vorn: every subcommand name and alias of the vorn grammar, every long
//    option as `--name` and every short one as `-c`, read from the command
//    tree itself, and what the parser adds to every grammar;
//  - utf16: each boundary of the UTF-8 and UTF-16 forms (the last and first
//    code point of each length, the surrogates' ends, the bytes that stand
//    for themselves) as UTF-8 bytes, as WTF-8 and as little-endian units;
//  - tool_variables: the suffixes of a tool's variables and their values;
//  - config_file: what fuzz_config_file's files of its own bytes are read
//    against: the names of the grammars engine_model draws (from a fixed set
//    of draws) as keys and table headers, and TOML's and JSON's tokens.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/declare/command.hpp"
#include "cli/serve/entry/tool_variables.hpp"
#include "engine_model/drawn_grammar.hpp"
#include "vorn/grammar/root_command.hpp"

namespace {

void collect(const cli::Command& command, std::set<std::string>& words) {
  for (const cli::Arg& arg : command.args()) {
    if (!arg.long_name.empty()) words.insert("--" + std::string(arg.long_name));
    if (arg.short_name != '\0') words.insert(std::string("-") + arg.short_name);
  }
  for (const cli::Command& sub : command.subcommands()) {
    words.emplace(sub.name());
    for (std::string_view alias : sub.aliases()) words.emplace(alias);
    collect(sub, words);
  }
}

std::set<std::string> vorn_words() {
  std::set<std::string> words;
  collect(vorn::build_root_command(), words);
  for (const char* generated : {"--help", "-h", "--version", "-V", "help", "--"}) words.insert(generated);
  return words;
}

// The generalized UTF-8 form of any value up to 0x1FFFFF (a surrogate too).
std::string utf8_form(std::uint32_t value) {
  std::string out;
  const auto byte = [&out](std::uint32_t bits) { out += static_cast<char>(static_cast<std::uint8_t>(bits)); };
  if (value < 0x80) {
    byte(value);
  } else if (value < 0x800) {
    byte(0xC0 | (value >> 6U));
    byte(0x80 | (value & 0x3FU));
  } else if (value < 0x10000) {
    byte(0xE0 | (value >> 12U));
    byte(0x80 | ((value >> 6U) & 0x3FU));
    byte(0x80 | (value & 0x3FU));
  } else {
    byte(0xF0 | (value >> 18U));
    byte(0x80 | ((value >> 12U) & 0x3FU));
    byte(0x80 | ((value >> 6U) & 0x3FU));
    byte(0x80 | (value & 0x3FU));
  }
  return out;
}

std::string unit_bytes(std::uint32_t unit) {
  return {static_cast<char>(unit & 0xFFU), static_cast<char>((unit >> 8U) & 0xFFU)};
}

std::set<std::string> utf16_words() {
  std::set<std::string> words;
  for (const std::uint32_t value :
       {0x7FU, 0x80U, 0x7FFU, 0x800U, 0xD7FFU, 0xD800U, 0xDBFFU, 0xDC00U, 0xDC7FU, 0xDC80U, 0xDCFFU, 0xDD00U, 0xDFFFU,
        0xE000U, 0xFFFDU, 0xFFFFU, 0x10000U, 0x10FFFFU, 0x110000U}) {
    words.insert(utf8_form(value));
    if (value >= 0x10000 && value <= 0x10FFFF) {
      const std::uint32_t offset = value - 0x10000;
      words.insert(unit_bytes(0xD800 + (offset >> 10U)) + unit_bytes(0xDC00 + (offset & 0x3FFU)));
    } else if (value < 0x10000) {
      words.insert(unit_bytes(value));
    }
  }
  // Overlong forms and bytes that start nothing.
  for (const char* stray : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xF5", "\xFF", "\x80"}) {
    words.insert(stray);
  }
  return words;
}

std::set<std::string> tool_variable_words() {
  std::set<std::string> words;
  for (const char* name : {"vorn", "my-tool"}) words.insert(cli::variable_prefix(name));
  for (const char* suffix : {"COMPLETE", "OUTPUT", "DESCRIBE", "CALL", "MCP", "MAN"}) {
    words.insert(suffix);
    words.insert(std::string(suffix) + "=");
  }
  for (const char* value : {"=json", "=bash", "=zsh", "=fish", "=stdio", "=tools", "=1", "="}) words.insert(value);
  return words;
}

// A dictionary entry: printable ASCII as itself, the rest as \xNN.
std::string entry(std::string_view word) {
  std::string out = "\"";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

void collect_drawn(const engine_model::DrawnCommand& command, std::set<std::string>& words) {
  for (const engine_model::DrawnArg& arg : command.args) {
    if (!arg.long_name.empty()) words.insert(arg.long_name + " = ");
    if (!arg.long_name.empty()) words.insert("\"" + arg.long_name + "\": ");
    if (!arg.negation.empty()) words.insert(arg.negation);
    for (const std::string& choice : arg.choices) words.insert("\"" + choice + "\"");
  }
  for (const engine_model::DrawnCommand& sub : command.subcommands) {
    words.insert("[" + sub.name + "]");
    words.insert("\"" + sub.name + "\": {");
    for (const std::string& alias : sub.aliases) words.insert("[" + alias + "]");
    collect_drawn(sub, words);
  }
}

std::set<std::string> config_file_words() {
  std::set<std::string> words;
  // The same draws every build: bytes from a fixed linear congruential sequence.
  std::uint32_t state = 1;
  for (int grammar = 0; grammar < 256; ++grammar) {
    std::vector<std::uint8_t> bytes(96);
    for (std::uint8_t& byte : bytes) {
      state = state * 1664525U + 1013904223U;
      byte = static_cast<std::uint8_t>(state >> 24U);
    }
    engine_model::Draw draw(bytes.data(), bytes.size());
    collect_drawn(engine_model::draw_grammar(draw), words);
  }
  for (const char* token : {"#!",
                            "[",
                            "]",
                            "[[",
                            "]]",
                            "{",
                            "}",
                            " = ",
                            ": ",
                            ", ",
                            "\"",
                            "'",
                            "\"\"\"",
                            "'''",
                            "#",
                            "\r\n",
                            "\xEF\xBB\xBF",
                            "true",
                            "false",
                            "null",
                            "inf",
                            "nan",
                            "0x",
                            "0o",
                            "0b",
                            "1_000",
                            "1e400",
                            "-0",
                            "1979-05-27",
                            "07:32:00",
                            "1979-05-27T07:32:00Z",
                            "\\u0041",
                            "\\"}) {
    words.insert(token);
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s vorn|utf16|tool_variables|config_file OUTPUT\n", argc > 0 ? argv[0] : "make_dict");
    return 2;
  }
  const std::string_view kind = argv[1];
  std::set<std::string> words;
  if (kind == "vorn") {
    words = vorn_words();
  } else if (kind == "utf16") {
    words = utf16_words();
  } else if (kind == "tool_variables") {
    words = tool_variable_words();
  } else if (kind == "config_file") {
    words = config_file_words();
  } else {
    std::fprintf(stderr, "make_dict: no dictionary '%s'\n", argv[1]);
    return 2;
  }
  std::ofstream out(argv[2]);
  out << "# Generated by make_dict " << kind << "; do not edit.\n";
  for (const std::string& word : words) out << entry(word) << "\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_dict: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
