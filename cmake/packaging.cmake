# What a C++ user expects beside the CMake package (cmake/install.cmake): the
# licence and the changelog, pkg-config files, and archives made by CPack
# (`cpack` in the build folder, after a build): a .tar.gz and a .deb, or on
# Windows a .zip.

set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VENDOR "the vorn command-line authors")
set(CPACK_PACKAGE_CONTACT ${VORN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: the vorn program, the command-line engine and its headers")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project_options.cmake)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)  # the program as `cmake --install --strip` installs it
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

# The .deb split as Debian splits a program and its library: the program
# (vorn: the program, its man page and completions) and the development
# package (libvorn-dev: headers, static libraries, CMake and pkg-config
# files), one for each install component (cmake/install.cmake). The archives
# (.tar.gz, .zip) hold both.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${VORN_PROGRAM_PACKAGE})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "command line of the vorn messaging tool
The vorn program reads a vorn command line, checks it against the whole
grammar (its subcommands, options and values) and prints the typed record
the line stands for, or the error a user of the tool would see, with help,
usage and shell completion for bash, zsh and fish.
.
It also serves the same parse as JSON calls and as an MCP server over
standard input and output, for programs and agents that drive the tool.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${VORN_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "C++20 command-line engine and the vorn grammar (development files)
The command-line engine is a C++20 library for tools of one's own: commands,
arguments and their values, help and usage, errors, shell completion, a JSON
description of the grammar, JSON tool calls and an MCP server. The vorn
library on top of it holds the vorn grammar, its records and parse entry.
.
This package holds the headers, the static libraries, the CMake package
(find_package(vorn): targets vorn::cli_engine and vorn::cli) and the
pkg-config files (vorn-cli-engine, vorn-cli).")
# The run-time dependencies of what is installed, as dpkg-shlibdeps finds
# them (none for the default static program).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
