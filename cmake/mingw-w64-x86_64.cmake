# Cross-compiling for 64-bit Windows with MinGW-w64's GCC and its POSIX
# threads model (std::thread and std::mutex need it), as Debian's
# g++-mingw-w64-x86-64-posix provides. The `windows` preset uses this file;
# cmake/windows.cmake adds what the build needs there (a static link, the
# test dependencies, Wine to run the programs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)
# Libraries and headers from the MinGW-w64 tree only; programs (python3,
# doxygen) from the build machine.
# The folders named by CMAKE_PREFIX_PATH are roots too, so that a package
# unpacked anywhere (such as vorn's .zip) is found there, not looked for
# under the MinGW-w64 tree.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_target} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
