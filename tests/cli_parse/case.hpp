#pragma once
// One named case of the parse test program: the argument vector it parses,
// the function that checks it and where it is written.

#include <initializer_list>

namespace cli_parse {

// An argument vector as the cases write it; the first word is the program name.
using Args = std::initializer_list<const char*>;

// A case is defined as
//   constexpr Case name{__FILE__, __LINE__, {"vorn", ...}, [](Args args) { ... }};
// so that the recorded line is the line that names the case, and its vector
// is data that other programs (benchmarks, fuzz seeds) can reuse.
struct Case {
  const char* file;
  int line;
  Args args;
  void (*check)(Args args);

  void run() const { check(args); }
};

}  // namespace cli_parse
