// count on CLI11 per run, for instruction counts beside the examples' loops
// (bench/instructions/examples/example_loop.hpp says how they run): building
// the App as count_cli11.cpp's run() builds it, and parsing, which sets the
// flags and the files it reads.

#define main count_cli11_main  // the peer's own main is left unused
#include "count_cli11.cpp"     // NOLINT(bugprone-suspicious-include): the peer itself, main renamed
#undef main

#include "instructions/examples/example_loop.hpp"

namespace bench {

[[gnu::noinline]] bool one_run(int argc, char** argv) {
  CLI::App app{"Count the lines, words and bytes of files", "count"};
  app.set_version_flag("-V,--version", "1.0.0");
  Wanted wanted;
  std::vector<std::string> files;
  app.add_flag("-l,--lines", wanted.lines, "Count lines");
  app.add_flag("-w,--words", wanted.words, "Count words");
  CLI::Option* bytes = app.add_flag("-c,--bytes", wanted.bytes, "Count bytes");
  app.add_flag("-m,--chars", wanted.chars, "Count characters of UTF-8 text")->excludes(bytes);
  app.add_option("FILE", files, "The files to read; standard input when none is given");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError&) {
    return false;
  }
  return true;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run_rounds(argc, argv); }
