# GoogleTest for the tests: the installed package, or, with
# VORN_GOOGLETEST_SOURCE_DIR set (Debian's googletest package puts its sources
# in /usr/src/googletest), built here with this build's compiler and flags. A
# GoogleTest compiled for one C++ standard library cannot be linked into
# programs built for another: the libcxx preset builds it from source.
set(VORN_GOOGLETEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build with the tests (empty: find_package(GTest))")
if(VORN_GOOGLETEST_SOURCE_DIR)
  if(NOT EXISTS ${VORN_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "VORN_GOOGLETEST_SOURCE_DIR (${VORN_GOOGLETEST_SOURCE_DIR}) holds no CMakeLists.txt "
                        "(Debian package googletest: /usr/src/googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # SYSTEM: its headers warn nothing in the tests that include them; and the
  # warnings of its own sources are its maintainers', never errors here.
  add_subdirectory(${VORN_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library IN ITEMS gtest gtest_main gmock gmock_main)
    set_target_properties(${library} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
