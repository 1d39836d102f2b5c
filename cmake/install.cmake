# What `cmake --install` puts under the prefix besides the front end (app/) and
# the completions and man page (tools/): both libraries, their public headers,
# a CMake package and pkg-config files, so that another project can
# find_package(vorn) and link vorn::cli; and the licence and changelog.
# Two components, which the .deb splits into two packages (cmake/packaging.cmake):
#   program      the vorn program, its man page and completion files
#   development  the libraries, headers, CMake package and pkg-config files
include(CMakePackageConfigHelpers)

set(VORN_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vorn)

# The public headers are the targets' header sets (src/CMakeLists.txt), each
# under its folder: the engine's as include/vorn/cli/... (found through
# include/vorn, included as "cli/..."), vorn's as include/vorn/model/...
# (included as "vorn/model/..."). No generic folder such as include/cli/ that
# another package might also install.
install(TARGETS vorn_cli_engine EXPORT vornTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vorn COMPONENT development)
install(TARGETS vorn_cli EXPORT vornTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT vornTargets NAMESPACE vorn:: DESTINATION ${VORN_PACKAGE_DIR} COMPONENT development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vornConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vornConfig.cmake
  INSTALL_DESTINATION ${VORN_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vornConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vornConfig.cmake ${PROJECT_BINARY_DIR}/vornConfigVersion.cmake
  DESTINATION ${VORN_PACKAGE_DIR} COMPONENT development)

include(${CMAKE_CURRENT_LIST_DIR}/install_pkgconfig.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/install_docs.cmake)

# Installs this build into a fresh prefix, then builds and runs a small
# project against the installed package. Not in sanitized builds: what it
# checks (the installed files, the headers alone, the package) does not
# change with a sanitizer, and it is the slowest test.
# Not when cross-compiling: the project it builds is built for this machine.
if(VORN_BUILD_TESTS AND VORN_BUILD_PROGRAM AND VORN_PACKAGE AND NOT VORN_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME vorn_package.find_package_and_link
    COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DDOWNSTREAM_DIR=${PROJECT_SOURCE_DIR}/tests/package
            -DEXAMPLES_DIR=${PROJECT_SOURCE_DIR}/examples
            -DWORK_DIR=${PROJECT_BINARY_DIR}/package_test
            -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
            "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}" "-DEXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
            -DCXX_STANDARD=${CMAKE_CXX_STANDARD} -DTOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
            -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
            -DSANITIZE=${VORN_SANITIZE}
            -DVERSION=${PROJECT_VERSION}
            -DBINDIR=${CMAKE_INSTALL_BINDIR} -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DINCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
            -DDATADIR=${CMAKE_INSTALL_DATADIR} -DMANDIR=${CMAKE_INSTALL_MANDIR}
            -P ${PROJECT_SOURCE_DIR}/tests/package/install_and_use.cmake)
  # The longest test: started first (COST), and given the time it takes on two busy cores (over 300 s).
  set_tests_properties(vorn_package.find_package_and_link PROPERTIES TIMEOUT 1200 COST 1000)
endif()
