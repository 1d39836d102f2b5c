#pragma once
// One named case of the parse test program: the argument vector it parses,
// the function that checks it and where it is written.

#include <initializer_list>
#include <string_view>

namespace cli_parse {

// An argument vector as the cases write it; the first word is the program name.
using Args = std::initializer_list<const char*>;

// A case's name and the place that names it.
struct CaseLabel {
  std::string_view name;  // unique; also the harness's test name
  const char* file;
  int line;
};

// A case is an entry of one of the case lists (cases_top.hpp, cases_live.hpp):
//   {{"name", __FILE__, __LINE__}, {"vorn", ...}, [](Args args) { ... }},
// so that the recorded line is the line that names the case, and its vector
// is data that other programs (benchmarks, fuzz seeds) can reuse.
struct Case {
  CaseLabel label;
  Args args;
  void (*check)(Args args);

  void run() const { check(args); }
};

}  // namespace cli_parse
