// Writes src/cli/base/text/unicode_tables.cpp: the character properties the engine asks
// (general category, Grapheme_Extend, East Asian width) for every code point,
// as tools/unicode/properties.mjs prints them from the pinned Unicode data,
// packed as src/cli/base/text/unicode_tables.hpp describes.
//
//   vorn-unicode-tables PROPERTIES.txt OUTPUT.cpp
//
// Run it (target vorn_regenerate_unicode_tables) when tools/unicode/package.json
// moves to a new Unicode version.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/base/text/unicode_tables.hpp"

namespace {

namespace tables = cli::unicode::tables;

// The properties file's runs into one byte a code point; the first line, which
// names the data, into `source`. False, with a message, for a malformed file or
// one that leaves a code point out.
bool read_properties(std::ifstream& in, std::vector<std::uint8_t>& bytes, std::string& source) {
  std::string line;
  if (!std::getline(in, line) || line.rfind("# ", 0) != 0) {
    std::fputs("vorn-unicode-tables: the properties file does not begin with the line naming its data\n", stderr);
    return false;
  }
  source = line.substr(2);
  char32_t next = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    unsigned long first = 0, last = 0, category = 0, extend = 0, wide = 0;
    if (!(fields >> std::hex >> first >> last >> category >> extend >> wide) || first != next || last < first ||
        last >= tables::code_point_limit || category > tables::category_mask || extend > 1 || wide > 1) {
      std::fprintf(stderr, "vorn-unicode-tables: not a run that follows U+%04lX: %s\n",
                   static_cast<unsigned long>(next), line.c_str());
      return false;
    }
    unsigned bits = static_cast<unsigned>(category);
    if (extend != 0) bits |= tables::grapheme_extend_bit;
    if (wide != 0) bits |= tables::wide_bit;
    for (unsigned long c = first; c <= last; ++c) bytes[c] = static_cast<std::uint8_t>(bits);
    next = static_cast<char32_t>(last + 1);
  }
  if (next != tables::code_point_limit) {
    std::fprintf(stderr, "vorn-unicode-tables: the properties end before U+%04lX\n", static_cast<unsigned long>(next));
    return false;
  }
  return true;
}

void write_numbers(std::ofstream& out, const auto& numbers) {
  std::size_t column = 0;
  for (const auto number : numbers) {
    const std::string text = std::to_string(static_cast<unsigned>(number)) + ",";
    if (column + text.size() > 118) {
      out << '\n';
      column = 0;
    }
    out << (column == 0 ? "    " : "") << text;
    column += text.size() + (column == 0 ? 4 : 0);
  }
  out << '\n';
}

// Cuts `values` into blocks of `size`, keeps each distinct block once (in
// `distinct`, one after another) and returns each block's index among them.
template <typename Value>
std::vector<std::size_t> share_blocks(const std::vector<Value>& values, std::size_t size,
                                      std::vector<Value>& distinct) {
  std::map<std::vector<Value>, std::size_t> known;
  std::vector<std::size_t> index;
  for (std::size_t first = 0; first < values.size(); first += size) {
    std::vector<Value> block(values.begin() + static_cast<std::ptrdiff_t>(first),
                             values.begin() + static_cast<std::ptrdiff_t>(first + size));
    const auto [at, added] = known.try_emplace(block, known.size());
    if (added) distinct.insert(distinct.end(), block.begin(), block.end());
    index.push_back(at->second);
  }
  return index;
}

template <typename Narrow>
bool narrow_all(const std::vector<std::size_t>& wide, std::vector<Narrow>& out) {
  for (const std::size_t value : wide) {
    if (value > std::numeric_limits<Narrow>::max()) return false;
    out.push_back(static_cast<Narrow>(value));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: vorn-unicode-tables PROPERTIES.txt OUTPUT.cpp\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::uint8_t> bytes(tables::code_point_limit);
  std::string source;
  if (!in || !read_properties(in, bytes, source)) return 1;
  // "Unicode 17.0.0 (...": the tables follow major and minor versions ("17.0").
  std::string short_version;
  if (source.rfind("Unicode ", 0) == 0) {
    const std::string version = source.substr(8, source.find(' ', 8) - 8);
    const auto first_dot = version.find('.');
    short_version = version.substr(0, version.find('.', first_dot == std::string::npos ? 0 : first_dot + 1));
  }
  if (short_version.empty() || short_version.find('.') == std::string::npos) {
    std::fprintf(stderr, "vorn-unicode-tables: no Unicode version in '%s'\n", source.c_str());
    return 1;
  }
  std::vector<std::uint8_t> leaf_bytes;
  const std::vector<std::size_t> leaf_index = share_blocks(bytes, std::size_t{1} << tables::leaf_shift, leaf_bytes);
  std::vector<std::size_t> middle_blocks;
  const std::vector<std::size_t> middle_index =
      share_blocks(leaf_index, std::size_t{1} << tables::middle_shift, middle_blocks);
  std::vector<std::uint16_t> leaf_of;
  std::vector<std::uint8_t> middle_of;
  if (!narrow_all(middle_blocks, leaf_of) || !narrow_all(middle_index, middle_of)) {
    std::fputs("vorn-unicode-tables: too many distinct blocks for the tables' index types\n", stderr);
    return 1;
  }
  const std::size_t total = middle_of.size() + leaf_of.size() * sizeof(std::uint16_t) + leaf_bytes.size();

  std::ofstream out(argv[2], std::ios::binary);
  out << "// clang-format off\n"
      << "// Generated by tools/unicode_tables.cpp from " << source << "; do not edit.\n"
      << "// " << middle_blocks.size() / (std::size_t{1} << tables::middle_shift) << " distinct middle blocks, "
      << leaf_bytes.size() / (std::size_t{1} << tables::leaf_shift) << " distinct leaf blocks of "
      << (std::size_t{1} << tables::leaf_shift) << " code points, " << total << " bytes in all.\n"
      << "#include \"cli/base/text/unicode_tables.hpp\"\n\n"
      << "namespace cli::unicode::tables {\n\n"
      << "const char unicode_version[] = \"" << short_version << "\";\n\n"
      << "const std::uint8_t middle_of[code_point_limit >> top_shift] = {\n";
  write_numbers(out, middle_of);
  out << "};\n\nconst std::uint16_t leaf_of[] = {\n";
  write_numbers(out, leaf_of);
  out << "};\n\nconst std::uint8_t leaf_bytes[] = {\n";
  write_numbers(out, leaf_bytes);
  out << "};\n\n}  // namespace cli::unicode::tables\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "vorn-unicode-tables: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu bytes\n", total);
  return 0;
}
