# The Windows .zip as a user gets it: built by the windows-release preset
# (into a folder of the test's own) and packed by cpack, unzipped, and used as
# the guide says, find_package from the unzipped tree with the repository's
# MinGW-w64 toolchain file. A small project (the one in this folder, its
# parse_poll and count programs) is configured and built against it and run
# under Wine, as is the zip's vorn.exe.
#   cmake -DSOURCE_DIR=<vorn sources> -DDOWNSTREAM_DIR=<this folder> -DEXAMPLES_DIR=<examples/>
#         -DWORK_DIR=<scratch> -DVERSION=<vorn version> -DWINE_RUN=<the build's wine launcher>
#         [-DJOBS=2] -P windows_zip.cmake
# The release build runs the Windows build's own Wine launcher, so that it
# makes no Wine prefix of its own.

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
if(NOT JOBS)
  set(JOBS 2)
endif()
set(release ${WORK_DIR}/release)
set(unzipped ${WORK_DIR}/unzipped)
set(consumer ${WORK_DIR}/consumer)
file(REMOVE_RECURSE ${unzipped} ${consumer})

# The preset's build, in the test's folder (kept between runs: a second run only builds what changed).
execute_process(COMMAND ${CMAKE_COMMAND} --preset windows-release -B ${release}
                        -DCMAKE_CROSSCOMPILING_EMULATOR=${WINE_RUN}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configure the windows-release preset failed (${status}):\n${out}\n${err}")
endif()
run("build the windows-release preset" ${CMAKE_COMMAND} --build ${release} --parallel ${JOBS})
file(GLOB old_zips ${release}/vorn-*-win64.zip)
if(old_zips)
  file(REMOVE ${old_zips})
endif()
execute_process(COMMAND cpack WORKING_DIRECTORY ${release} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
endif()
set(zip_name vorn-${VERSION}-win64)
if(NOT EXISTS ${release}/${zip_name}.zip)
  message(FATAL_ERROR "cpack made no ${zip_name}.zip:\n${out}")
endif()

file(MAKE_DIRECTORY ${unzipped})
run("unzip" ${CMAKE_COMMAND} -E chdir ${unzipped} ${CMAKE_COMMAND} -E tar xf ${release}/${zip_name}.zip)
set(tree ${unzipped}/${zip_name})
foreach(file IN ITEMS bin/vorn.exe lib/libvorn_cli_engine.a lib/libvorn_cli.a include/vorn/cli/cli.hpp
                      lib/cmake/vorn/vornConfig.cmake lib/cmake/vorn/vornTargets-release.cmake)
  if(NOT EXISTS ${tree}/${file})
    message(FATAL_ERROR "not in ${zip_name}.zip: ${file}")
  endif()
endforeach()
# The Release build, and nothing of another configuration.
file(GLOB other_configurations ${tree}/lib/cmake/vorn/vornTargets-*.cmake)
list(FILTER other_configurations EXCLUDE REGEX "-release\\.cmake$")
if(other_configurations)
  message(FATAL_ERROR "${zip_name}.zip holds targets of another configuration: ${other_configurations}")
endif()

run("the zip's vorn.exe --version" ${WINE_RUN} ${tree}/bin/vorn.exe --version)
string(REPLACE "\r\n" "\n" version_line "${run_output}")
if(NOT version_line STREQUAL "vorn ${VERSION}\n")
  message(FATAL_ERROR "the zip's vorn.exe --version printed '${run_output}'")
endif()

# The guide's recipe: the toolchain file and the unzipped tree as the prefix. Linked statically, as vorn's
# own programs are, so that Wine needs no MinGW runtime DLL beside them.
run("configure the project against the zip" ${CMAKE_COMMAND} -S ${DOWNSTREAM_DIR} -B ${consumer} -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH=${tree}
    -DCMAKE_EXE_LINKER_FLAGS=-static -DVORN_WANTED_VERSION=${VERSION} -DVORN_EXAMPLES_DIR=${EXAMPLES_DIR})
file(READ ${consumer}/CMakeCache.txt cache)
string(REGEX MATCH "vorn_DIR:PATH=([^\n]*)" found_dir "${cache}")
if(NOT CMAKE_MATCH_1 STREQUAL "${tree}/lib/cmake/vorn")
  message(FATAL_ERROR "find_package found vorn in '${CMAKE_MATCH_1}', not in the unzipped tree ${tree}")
endif()
# Two programs, not the whole project: its check of every installed header, one translation unit each,
# is the Linux package test's.
run("build the project against the zip" ${CMAKE_COMMAND} --build ${consumer} --target parse_poll count
    --parallel ${JOBS})

run("parse_poll.exe under Wine" ${WINE_RUN} ${consumer}/parse_poll.exe)
string(REPLACE "\r\n" "\n" printed "${run_output}")
set(expected "poll id=myid mode=listen timeout=500 once=false\nvorn: the subcommand 'pol' wasn't recognized\n")
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "parse_poll.exe printed\n${run_output}\ninstead of\n${expected}")
endif()

file(WRITE ${consumer}/two_lines.txt "one two\nthree\n")
execute_process(COMMAND ${WINE_RUN} ${consumer}/count.exe --lines --words two_lines.txt WORKING_DIRECTORY ${consumer}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT status EQUAL 0 OR NOT out STREQUAL "2 3 two_lines.txt\n")
  message(FATAL_ERROR "count.exe --lines --words: status ${status}, stdout '${out}', stderr '${err}'")
endif()
execute_process(COMMAND ${WINE_RUN} ${consumer}/count.exe -c -m RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" err "${err}")
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL "error: the argument '--chars' cannot be used with \
'--bytes'\n\nUsage: count [OPTIONS] [FILE]...\n\nFor more information, try '--help'.\n")
  message(FATAL_ERROR "count.exe -c -m: status ${status}, stdout '${out}', stderr '${err}'")
endif()
