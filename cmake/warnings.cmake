# Warnings every target of this project is built with. Whether they stop the
# build is CMake's own switch, CMAKE_COMPILE_WARNING_AS_ERROR (on in the ci,
# asan, tsan, clang and fuzz presets).
add_library(vorn_warnings INTERFACE)
target_compile_options(vorn_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
