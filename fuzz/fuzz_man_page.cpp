// Fuzz target: the manual page of grammars drawn as fuzz_engine draws them
// (engine_model/drawn_grammar.hpp), with help and about texts that roff would
// read as requests or escapes if they were written as they are. The page
// must hold what man_page_checks.hpp says: no text became a request or an
// escape, every visible command has one section and one line under
// COMMANDS, and every argument one entry in its command's part. A broken
// property prints the grammar and the page and aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine_model/drawn_grammar.hpp"
#include "man_page_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine_model::Draw draw(data, size);
  const engine_model::DrawnCommand drawn = engine_model::draw_grammar(draw);
  const std::string page = man_page_checks::page_of(drawn);
  if (const std::string why = man_page_checks::problems(drawn, page); !why.empty()) {
    std::fprintf(stderr, "property broken: %s\ngrammar:\n%spage:\n%s", why.c_str(),
                 engine_model::describe(drawn).c_str(), page.c_str());
    std::abort();
  }
  return 0;
}
