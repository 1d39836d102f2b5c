# What a Windows build adds (the `windows` preset: MinGW-w64 through
# cmake/mingw-w64-x86_64.cmake, the programs run under Wine).
#   - Every program links statically, so that no MinGW runtime DLL has to be
#     found beside it (without them Windows refuses to start it; Wine exits 53).
#   - Cross-compiled, the programs run through CMAKE_CROSSCOMPILING_EMULATOR:
#     by default Wine in a prefix of this build's own (made here once, so that
#     tests running at once do not race to create it), quiet, in a UTF-8
#     locale (Wine reads the arguments it passes on in the locale's encoding),
#     and without address-space randomisation (see the launcher below).
#   - Cross-compiled, GoogleTest, which Debian has no MinGW build of, is built
#     here from Debian's source package (googletest, /usr/src/googletest), and
#     the header-only nlohmann-json is taken from the build machine's headers.
if(NOT WIN32)
  return()
endif()

add_link_options(-static)

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VORN_WINE wine)
  if(VORN_WINE)
    set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
    set(wine_launcher ${CMAKE_BINARY_DIR}/wine-run)
    # Wine starts without address-space randomisation where setarch (util-linux) can ask for it: with it,
    # about one start in 5,000 failed before the program ran ("failed to map the shared user data", an
    # address Windows programs expect already taken; exit status 1 and, under WINEDEBUG=-all, no word).
    # Only where the machine grants it: a container's system-call filter may refuse the request.
    find_program(VORN_SETARCH setarch)
    set(wine_command "'${VORN_WINE}'")
    set(fixed_layout 1)
    if(VORN_SETARCH)
      execute_process(COMMAND ${VORN_SETARCH} ${CMAKE_HOST_SYSTEM_PROCESSOR} --addr-no-randomize true
                      RESULT_VARIABLE fixed_layout OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(fixed_layout EQUAL 0)
      set(wine_command "'${VORN_SETARCH}' ${CMAKE_HOST_SYSTEM_PROCESSOR} --addr-no-randomize '${VORN_WINE}'")
    endif()
    file(WRITE ${wine_launcher}.in "#!/bin/sh\n# Runs a Windows program of this build under Wine (cmake/windows.cmake).\n"
      "export WINEPREFIX='${wine_prefix}' WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='\n"
      "export LC_ALL=C.UTF-8\n"
      "exec ${wine_command} \"$@\"\n")
    file(COPY_FILE ${wine_launcher}.in ${wine_launcher} ONLY_IF_DIFFERENT)
    file(CHMOD ${wine_launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                            WORLD_READ WORLD_EXECUTE)
    if(NOT EXISTS ${wine_prefix}/system.reg)
      message(STATUS "Preparing the Wine prefix ${wine_prefix}")
      execute_process(COMMAND ${wine_launcher} wineboot --init OUTPUT_QUIET ERROR_QUIET)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${wine_prefix} wineserver -w)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_launcher})
  else()
    message(WARNING "wine not found: the Windows programs are built but cannot run here "
                    "(Debian packages wine and wine64; scripts/test installs them)")
  endif()
endif()

if(VORN_BUILD_TESTS AND CMAKE_CROSSCOMPILING AND NOT TARGET GTest::gtest)
  set(VORN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows with the tests")
  if(NOT EXISTS ${VORN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are not in ${VORN_GOOGLETEST_SOURCE} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VORN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main gmock gmock_main)
    # Its own code, under its own warnings.
    set_target_properties(${library} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()

if(VORN_BUILD_TESTS AND CMAKE_CROSSCOMPILING AND NOT TARGET nlohmann_json::nlohmann_json
   AND EXISTS /usr/include/nlohmann/json.hpp)
  # Only its folder: the build machine's /usr/include holds the C library's headers too.
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/nlohmann ${host_headers}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
endif()
