# The definition check follows the tool's build, not the engine's: the
# libraries are built in Release (NDEBUG) and installed, then the tool of
# debug_check/, whose declaration is faulty, is built against them twice.
# In Debug its first parse prints the fault and aborts; in Release it
# parses (a release tool runs no check and links no checker).
#   cmake -DSOURCE_DIR=<vorn sources> -DTOOL_DIR=<debug_check/> -DWORK_DIR=<scratch>
#         [-DCXX_COMPILER=...] [-DCXX_FLAGS=...] [-DEXE_LINKER_FLAGS=...] -P debug_check_against_release.cmake
# The Release build of the libraries keeps NDEBUG but leaves out -O3, which
# would only make the test slower: NDEBUG is what the check once hung on.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(common_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
if(CXX_COMPILER)
  list(APPEND common_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
set(prefix ${WORK_DIR}/prefix)
run("configure the libraries (Release)" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/vorn ${common_args}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCHMARKS=OFF
    -DVORN_BUILD_EXAMPLES=OFF -DVORN_BUILD_DOCS=OFF -DVORN_BUILD_PROGRAM=OFF -DVORN_PACKAGE=OFF -DVORN_INSTALL=ON)
run("build the libraries" ${CMAKE_COMMAND} --build ${WORK_DIR}/vorn --parallel 3)
run("install the libraries" ${CMAKE_COMMAND} --install ${WORK_DIR}/vorn --prefix ${prefix})
file(READ ${WORK_DIR}/vorn/compile_commands.json compile_commands)
if(NOT compile_commands MATCHES "-DNDEBUG[^\"]*/src/cli/parse/read/reader.cpp")
  message(FATAL_ERROR "the libraries' reader.cpp was not compiled with NDEBUG")
endif()

foreach(type IN ITEMS Debug Release)
  set(build ${WORK_DIR}/tool-${type})
  run("configure the tool (${type})" ${CMAKE_COMMAND} -S ${TOOL_DIR} -B ${build} ${common_args}
      -DCMAKE_BUILD_TYPE=${type} -DCMAKE_PREFIX_PATH=${prefix})
  run("build the tool (${type})" ${CMAKE_COMMAND} --build ${build})
  execute_process(COMMAND ${build}/bad_needs --target out RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(type STREQUAL "Debug")
    if(status EQUAL 0 OR NOT out STREQUAL ""
       OR NOT err MATCHES "^cli: faulty definition: [^\n]*'targett'[^\n]*\n$")
      message(FATAL_ERROR "the Debug tool with a faulty declaration was not refused: status ${status}, "
                          "stdout '${out}', stderr '${err}'")
    endif()
  elseif(NOT status EQUAL 0 OR NOT out STREQUAL "parsed\n")
    message(FATAL_ERROR "the Release tool: status ${status}, stdout '${out}', stderr '${err}'")
  endif()
endforeach()
find_program(NM nm REQUIRED)
run("nm the Release tool" ${NM} -C ${WORK_DIR}/tool-Release/bad_needs)
if(run_output MATCHES "definition_problems|debug_check_definition")
  message(FATAL_ERROR "the Release tool links the definition checker")
endif()
