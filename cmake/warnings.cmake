# Warnings every target of this project is built with. Whether they stop the
# build is CMake's own switch, CMAKE_COMPILE_WARNING_AS_ERROR (on in the ci,
# asan, tsan, clang and fuzz presets).
add_library(vorn_warnings INTERFACE)
target_compile_options(vorn_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
# g++ 12 at -O2 reports warnings inside libstdc++ itself on correct code:
# -Wrestrict for `"text" + std::string` and -Wstringop-overread for comparing
# two vectors, both false positives in the library's own inlined code. Off for
# g++ 12, so that Release builds are quiet too.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vorn_warnings INTERFACE -Wno-restrict -Wno-stringop-overread)
endif()
