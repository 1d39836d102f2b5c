# Installs a vorn build into a fresh prefix, checks what it holds, then
# configures, builds and runs the project in this folder against it.
#   cmake -DBUILD_DIR=<vorn build> -DDOWNSTREAM_DIR=<this folder> -DEXAMPLES_DIR=<examples/>
#         -DWORK_DIR=<scratch> -DVERSION=<vorn version>
#         -DBINDIR=... -DLIBDIR=... -DINCLUDEDIR=... -DDATADIR=... -DMANDIR=... (the build's install folders)
#         [-DCXX_COMPILER=...] [-DCXX_FLAGS=...] [-DEXE_LINKER_FLAGS=...] [-DCXX_STANDARD=...]
#         [-DTOOLCHAIN_FILE=...] [-DBUILD_TYPE=...] [-DSANITIZE=...] -P install_and_use.cmake
# The downstream project is built as the vorn build was: the same compiler,
# flags (such as -stdlib=libc++: a program compiled for one C++ standard
# library cannot link an engine built for another), standard and toolchain.

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(file IN ITEMS
    ${BINDIR}/vorn
    ${LIBDIR}/libvorn_cli_engine.a
    ${LIBDIR}/libvorn_cli.a
    ${INCLUDEDIR}/vorn/cli/cli.hpp
    ${INCLUDEDIR}/vorn/cli/declare/command.hpp
    ${INCLUDEDIR}/vorn/model/command_records.hpp
    ${INCLUDEDIR}/vorn/parse/try_parse_cli.hpp
    ${LIBDIR}/cmake/vorn/vornConfig.cmake
    ${LIBDIR}/cmake/vorn/vornConfigVersion.cmake
    ${LIBDIR}/pkgconfig/vorn-cli-engine.pc
    ${LIBDIR}/pkgconfig/vorn-cli.pc
    ${DATADIR}/doc/vorn/copyright
    ${DATADIR}/doc/vorn/changelog.gz
    ${DATADIR}/doc/libvorn-dev/copyright
    ${DATADIR}/doc/libvorn-dev/changelog.gz
    ${DATADIR}/bash-completion/completions/vorn
    ${DATADIR}/zsh/site-functions/_vorn
    ${DATADIR}/fish/vendor_completions.d/vorn.fish
    ${MANDIR}/man1/vorn.1.gz)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Every header under the project's own folder, none in a generic one such as include/cli/.
file(GLOB top_level RELATIVE ${prefix}/${INCLUDEDIR} ${prefix}/${INCLUDEDIR}/*)
if(NOT top_level STREQUAL "vorn")
  message(FATAL_ERROR "installed under include/ besides vorn/: ${top_level}")
endif()
# Headers only: no sources and no build files under include/.
file(GLOB_RECURSE stray RELATIVE ${prefix}/${INCLUDEDIR} ${prefix}/${INCLUDEDIR}/*)
list(FILTER stray EXCLUDE REGEX "\\.hpp$")
if(stray)
  message(FATAL_ERROR "not headers, installed under include/: ${stray}")
endif()

# The engine's one header brings every other header installed with the engine.
set(engine_include_dir ${prefix}/${INCLUDEDIR}/vorn)
file(READ ${engine_include_dir}/cli/cli.hpp umbrella)
file(GLOB_RECURSE engine_headers RELATIVE ${engine_include_dir} ${engine_include_dir}/cli/*.hpp)
list(REMOVE_ITEM engine_headers cli/cli.hpp)
foreach(header IN LISTS engine_headers)
  string(FIND "${umbrella}" "#include \"${header}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "installed, but not included by cli/cli.hpp: ${header}")
  endif()
endforeach()

# Nothing installed needs ICU: the package finds no dependency, and neither
# the program nor the libraries name ICU's libraries.
# The package files are text: they must not name ICU.
file(GLOB_RECURSE package_files ${prefix}/${LIBDIR}/cmake/vorn/*.cmake)
foreach(file IN LISTS package_files)
  file(STRINGS ${file} icu_mentions REGEX "ICU|libicu")
  if(icu_mentions)
    message(FATAL_ERROR "${file} refers to ICU: ${icu_mentions}")
  endif()
endforeach()
# The binaries are read for what they link, not for stray bytes: no ICU
# library among the program's dynamic dependencies, and no ICU symbol (they
# carry ICU's version, u_charType_72) defined or wanted in any of them.
find_program(READELF readelf REQUIRED)
find_program(NM nm REQUIRED)
execute_process(COMMAND ${READELF} -d ${prefix}/${BINDIR}/vorn OUTPUT_VARIABLE dynamic ERROR_QUIET)
if(dynamic MATCHES "libicu")
  message(FATAL_ERROR "the installed vorn links ICU:\n${dynamic}")
endif()
foreach(file IN ITEMS ${prefix}/${BINDIR}/vorn ${prefix}/${LIBDIR}/libvorn_cli_engine.a ${prefix}/${LIBDIR}/libvorn_cli.a)
  execute_process(COMMAND ${NM} -A ${file} OUTPUT_VARIABLE symbols ERROR_QUIET)
  string(REGEX MATCH "[ \t](u_[A-Za-z]+_[0-9]+|U_ICU_[A-Z_]+|icu_[0-9]+)[^\n]*" icu_symbol "${symbols}")
  if(icu_symbol)
    message(FATAL_ERROR "${file} holds an ICU symbol: ${icu_symbol}")
  endif()
endforeach()

run("installed vorn --version" ${prefix}/${BINDIR}/vorn --version)
if(NOT run_output STREQUAL "vorn ${VERSION}\n")
  message(FATAL_ERROR "installed vorn --version printed '${run_output}'")
endif()

# A find_package(ICU) anywhere in the package would fail the configure step.
set(configure_args -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_DISABLE_FIND_PACKAGE_ICU=TRUE)
if(TOOLCHAIN_FILE)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
if(CXX_COMPILER)
  list(APPEND configure_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
if(BUILD_TYPE)
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(CXX_STANDARD)
  list(APPEND configure_args -DCMAKE_CXX_STANDARD=${CXX_STANDARD})
endif()
# Libraries built with sanitizers need their runtimes in the program that links them.
if(SANITIZE)
  string(APPEND CXX_FLAGS " -fsanitize=${SANITIZE}")
  string(APPEND EXE_LINKER_FLAGS " -fsanitize=${SANITIZE}")
endif()
string(STRIP "${CXX_FLAGS}" CXX_FLAGS)
string(STRIP "${EXE_LINKER_FLAGS}" EXE_LINKER_FLAGS)
list(APPEND configure_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")

run("configure the downstream project" ${CMAKE_COMMAND} -S ${DOWNSTREAM_DIR} -B ${WORK_DIR}/build ${configure_args}
    -DVORN_WANTED_VERSION=${VERSION} -DVORN_EXAMPLES_DIR=${EXAMPLES_DIR})
# Two jobs: each installed header is a translation unit of its own, and the
# suite runs beside this test.
run("build the downstream project" ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 2)
run("the downstream program" ${WORK_DIR}/build/parse_poll)
set(expected "poll id=myid mode=listen timeout=500 once=false\nvorn: the subcommand 'pol' wasn't recognized\n")
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "the downstream program printed\n${run_output}\ninstead of\n${expected}")
endif()

# The count example, built against the package: a parse, and an error of the installed engine.
file(WRITE ${WORK_DIR}/two_lines.txt "one two\nthree\n")
run("the downstream count" ${WORK_DIR}/build/count --lines --words ${WORK_DIR}/two_lines.txt)
if(NOT run_output STREQUAL "2 3 ${WORK_DIR}/two_lines.txt\n")
  message(FATAL_ERROR "the downstream count printed '${run_output}'")
endif()
execute_process(COMMAND ${WORK_DIR}/build/count -c -m RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL "error: the argument '--chars' cannot be used with \
'--bytes'\n\nUsage: count [OPTIONS] [FILE]...\n\nFor more information, try '--help'.\n")
  message(FATAL_ERROR "the downstream count -c -m: status ${status}, stdout '${out}', stderr '${err}'")
endif()

# The fetch example, built against the package: a record parsed and printed, its JSON form, and an error of a
# tool's own value type, worded by the installed engine.
run("the downstream fetch" ${CMAKE_COMMAND} -E env --unset=FETCH_RETRIES ${WORK_DIR}/build/fetch -v get https://a
    --tag x,y -v)
if(NOT run_output STREQUAL "get url=['https://a'] retries=3 timeout=30 method=GET header=[] tag=['x', 'y'] \
output=none resume=false verbose=2 color=true\n")
  message(FATAL_ERROR "the downstream fetch printed '${run_output}'")
endif()
run("the downstream fetch, JSON" ${CMAKE_COMMAND} -E env FETCH_OUTPUT=json ${WORK_DIR}/build/fetch serve --offset -5)
if(NOT run_output STREQUAL "{\"verbose\":0,\"color\":true,\"command\":{\"Serve\":{\"port\":8080,\"bind\":null,\
\"offset\":-5}}}\n")
  message(FATAL_ERROR "the downstream FETCH_OUTPUT=json fetch printed '${run_output}'")
endif()
execute_process(COMMAND ${WORK_DIR}/build/fetch serve --bind 1.2.3 RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL "error: invalid value '1.2.3' for '--bind <ADDR>': \
expected an IPv4 address such as 10.0.0.1\n\nUsage: fetch serve [OPTIONS]\n\nFor more information, try '--help'.\n")
  message(FATAL_ERROR "the downstream fetch serve --bind 1.2.3: status ${status}, stdout '${out}', stderr '${err}'")
endif()

# The version file turns down a request for the next major version.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
math(EXPR next_major "${major} + 1")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${DOWNSTREAM_DIR} -B ${WORK_DIR}/build-next-major ${configure_args}
                        -DVORN_WANTED_VERSION=${next_major} -DVORN_EXAMPLES_DIR=${EXAMPLES_DIR}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "compatible[ \n]+with[ \n]+requested[ \n]+version[ \n]+\"${next_major}\"")
  message(FATAL_ERROR "find_package(vorn ${next_major}) was not turned down by the version file:\n${err}")
endif()

# Without CMake: a tool compiled and linked with what `pkg-config --cflags
# --libs` says, and nothing else of this build but its compiler and flags.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
if(NOT CXX_COMPILER)
  set(CXX_COMPILER c++)
endif()
if(NOT CXX_STANDARD)
  set(CXX_STANDARD 20)
endif()
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(exe_linker_flags UNIX_COMMAND "${EXE_LINKER_FLAGS}")
# Builds `source` into `program` against the pkg-config package `package` of
# the tree whose .pc files are in `pc_dir` (and of no other tree).
function(build_with_pkg_config pc_dir package source program)
  set(ENV{PKG_CONFIG_LIBDIR} ${pc_dir})
  unset(ENV{PKG_CONFIG_PATH})
  run("pkg-config --cflags --libs ${package}" ${PKG_CONFIG} --cflags --libs ${package})
  separate_arguments(package_flags UNIX_COMMAND "${run_output}")
  run("build ${program} with pkg-config" ${CXX_COMPILER} ${cxx_flags} -std=c++${CXX_STANDARD} ${source}
      ${package_flags} ${exe_linker_flags} -o ${program})
endfunction()
# The count example and the program on vorn's parse entry, built from a tree
# and checked as above.
function(check_built_with_pkg_config pc_dir where)
  build_with_pkg_config(${pc_dir} vorn-cli-engine ${EXAMPLES_DIR}/count.cpp ${WORK_DIR}/${where}/count)
  build_with_pkg_config(${pc_dir} vorn-cli ${DOWNSTREAM_DIR}/parse_poll.cpp ${WORK_DIR}/${where}/parse_poll)
  run("count built with pkg-config (${where})" ${WORK_DIR}/${where}/count --lines --words ${WORK_DIR}/two_lines.txt)
  if(NOT run_output STREQUAL "2 3 ${WORK_DIR}/two_lines.txt\n")
    message(FATAL_ERROR "count built with pkg-config (${where}) printed '${run_output}'")
  endif()
  run("parse_poll built with pkg-config (${where})" ${WORK_DIR}/${where}/parse_poll)
  if(NOT run_output STREQUAL expected)
    message(FATAL_ERROR "parse_poll built with pkg-config (${where}) printed\n${run_output}\ninstead of\n${expected}")
  endif()
endfunction()
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
check_built_with_pkg_config(${prefix}/${LIBDIR}/pkgconfig pkg-config)
run("pkg-config --modversion" ${PKG_CONFIG} --modversion vorn-cli)
if(NOT run_output STREQUAL "${VERSION}\n")
  message(FATAL_ERROR "pkg-config --modversion vorn-cli printed '${run_output}'")
endif()

# The archives CPack makes from this build hold what the install above put
# under the prefix, file for file; the .deb packages, unpacked into a scratch
# root (as dpkg would put them under /), serve a tool built with pkg-config.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
find_program(CPACK cpack HINTS ${cmake_bin} NO_DEFAULT_PATH REQUIRED)
include(${BUILD_DIR}/CPackConfig.cmake)  # CPACK_GENERATOR, CPACK_PACKAGING_INSTALL_PREFIX of the .deb
run("cpack" ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
# The .deb is two packages: the program, and the development files (headers,
# libraries, CMake and pkg-config files). Each is what lintian accepts: no
# error but that the program is linked statically (as it is meant to be,
# README: Performance), no warning.
set(program_files "${BINDIR}/vorn;${MANDIR}/man1/vorn.1.gz;${DATADIR}/doc/vorn/copyright")
set(development_files "${LIBDIR}/libvorn_cli_engine.a;${LIBDIR}/libvorn_cli.a;${INCLUDEDIR}/vorn/cli/cli.hpp")
list(APPEND development_files "${LIBDIR}/cmake/vorn/vornConfig.cmake;${LIBDIR}/pkgconfig/vorn-cli.pc")
find_program(LINTIAN lintian)
foreach(generator IN LISTS CPACK_GENERATOR)
  if(generator STREQUAL "DEB")
    file(GLOB debs ${WORK_DIR}/packages/*.deb)
    list(SORT debs)
    find_program(DPKG REQUIRED NAMES dpkg)
    find_program(DPKG_DEB dpkg-deb REQUIRED)
    run("dpkg --print-architecture" ${DPKG} --print-architecture)
    string(STRIP "${run_output}" architecture)
    set(expected_debs ${WORK_DIR}/packages/libvorn-dev_${VERSION}_${architecture}.deb
                      ${WORK_DIR}/packages/vorn_${VERSION}_${architecture}.deb)
    if(NOT debs STREQUAL expected_debs)
      message(FATAL_ERROR "cpack made the .deb files\n${debs}\ninstead of\n${expected_debs}")
    endif()
    set(root ${WORK_DIR}/deb-root)
    set(package_names libvorn-dev vorn)
    set(file_lists development_files program_files)
    foreach(package deb has IN ZIP_LISTS package_names debs file_lists)
      set(package_root ${WORK_DIR}/deb-${package})
      run("dpkg-deb -x ${package}" ${DPKG_DEB} -x ${deb} ${package_root})
      run("dpkg-deb -x ${package}" ${DPKG_DEB} -x ${deb} ${root})
      run("dpkg-deb -f ${package}" ${DPKG_DEB} -f ${deb} Package Version)
      if(NOT run_output STREQUAL "Package: ${package}\nVersion: ${VERSION}\n")
        message(FATAL_ERROR "the control fields of ${deb}: ${run_output}")
      endif()
      foreach(file IN LISTS ${has})
        if(NOT EXISTS ${package_root}/usr/${file})
          message(FATAL_ERROR "${package} does not hold ${file}")
        endif()
      endforeach()
      if(LINTIAN)
        execute_process(COMMAND ${LINTIAN} --no-cfg ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
        if(package STREQUAL "vorn")
          set(expected_lintian "E: vorn: statically-linked-binary [usr/bin/vorn]\n")
        else()
          set(expected_lintian "")
        endif()
        if(NOT out STREQUAL expected_lintian)
          message(FATAL_ERROR "lintian on ${package} says\n${out}\ninstead of\n${expected_lintian}")
        endif()
      else()
        message(WARNING "lintian not found: the .deb packages are not checked by it (bash scripts/test installs it)")
      endif()
    endforeach()
    set(tree ${root}/usr)
    set(pc_dir ${tree}/${LIBDIR}/pkgconfig)
  elseif(generator STREQUAL "TGZ")
    file(GLOB tgz ${WORK_DIR}/packages/*.tar.gz)
    file(ARCHIVE_EXTRACT INPUT ${tgz} DESTINATION ${WORK_DIR}/tgz-root)
    file(GLOB tree ${WORK_DIR}/tgz-root/vorn-*)
  else()
    continue()
  endif()
  # Between them the packages hold what the install put under the prefix, file for file.
  file(GLOB_RECURSE packed RELATIVE ${tree} ${tree}/*)
  list(SORT packed)
  if(NOT packed STREQUAL installed)
    message(FATAL_ERROR "the ${generator} packages hold\n${packed}\nbut the install\n${installed}")
  endif()
endforeach()
if(pc_dir)
  file(MAKE_DIRECTORY ${WORK_DIR}/deb)
  check_built_with_pkg_config(${pc_dir} deb)
endif()
message(STATUS "installed into ${prefix}, packed into ${WORK_DIR}/packages; every program built against them ran")
