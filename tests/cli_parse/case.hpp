#pragma once
// One named case of the parse test program: the function that runs it and
// where it is written.

namespace cli_parse {

// A case is defined as `constexpr Case name(__FILE__, __LINE__, [] { ... });`
// so that the recorded line is the line that names the case.
struct Case {
  constexpr Case(const char* file_name, int line_number, void (*function)())
      : file(file_name), line(line_number), run(function) {}

  const char* file;
  int line;
  void (*run)();
};

}  // namespace cli_parse
