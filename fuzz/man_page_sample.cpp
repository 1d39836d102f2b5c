// Writes the manual page of the grammar that each input file draws (as
// fuzz_man_page draws it) into OUTPUT_DIR/NAME.1, for `mandoc -T lint`.
// Usage: man_page_sample OUTPUT_DIR FILE...

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_model/drawn_grammar.hpp"
#include "man_page_checks.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR FILE...\n", argc > 0 ? argv[0] : "man_page_sample");
    return 2;
  }
  const std::filesystem::path out_dir = argv[1];
  std::filesystem::create_directories(out_dir);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine_model::Draw draw(bytes.data(), bytes.size());
    const engine_model::DrawnCommand drawn = engine_model::draw_grammar(draw);
    std::ofstream out(out_dir / (std::filesystem::path(argv[i]).filename().string() + ".1"));
    out << man_page_checks::page_of(drawn);
    if (!out) {
      std::fprintf(stderr, "man_page_sample: cannot write into %s\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
