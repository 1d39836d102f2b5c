// plug-hello: an external subcommand of plug for the tests. Prints the words
// it was given, one a line, and exits with status 3 (or the number its first
// word names after "exit=").

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  int status = 3;
  for (int i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    std::printf("[%s]\n", i == 0 ? "plug-hello" : word.c_str());
    if (i == 1 && word.rfind("exit=", 0) == 0) status = std::atoi(word.c_str() + 5);
  }
  return status;
}
