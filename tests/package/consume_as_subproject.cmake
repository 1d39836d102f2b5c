# Takes vorn into the project of subproject/ both ways a C++ project does:
#   subdirectory  add_subdirectory(<vorn sources>), the project's flags
#                 carrying -fno-exceptions: configured, built, its tools run
#   fetch         FetchContent from a local clone, pinned by GIT_TAG to a
#                 commit of the sources as they are: configured
# Each way: nothing of vorn's own but its two libraries is built, installed or
# packed, and the configure needs nothing but the compiler (GoogleTest,
# Google Benchmark, ICU, doxygen and nlohmann-json are all hidden from it).
#   cmake -DSOURCE_DIR=<vorn sources> -DCONSUMER_DIR=<subproject/> -DWORK_DIR=<scratch>
#         [-DCXX_COMPILER=...] [-DCXX_FLAGS=...] [-DEXE_LINKER_FLAGS=...] [-DGIT=<git>] -P consume_as_subproject.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

find_program(NINJA NAMES ninja ninja-build REQUIRED)
set(configure_args -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON --no-warn-unused-cli)
foreach(package IN ITEMS GTest benchmark ICU Doxygen nlohmann_json)
  list(APPEND configure_args -DCMAKE_DISABLE_FIND_PACKAGE_${package}=TRUE)
endforeach()
if(CXX_COMPILER)
  list(APPEND configure_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
if(EXE_LINKER_FLAGS)
  list(APPEND configure_args "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
endif()

# The targets whose commands may be built: vorn's two libraries and the consumer's own.
set(allowed_targets vorn_cli_engine vorn_cli legacy count crate fetch)

# Configures the consumer in WORK_DIR/<how>, then checks what its `all` builds:
# every command belongs to one of allowed_targets, and vorn left no install
# rule and no CPack file. Sets `command_count` in the caller.
function(configure_and_check how)
  set(build ${WORK_DIR}/${how})
  run("configure the consumer (${how})" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${build} ${configure_args} ${ARGN})
  if(run_errors MATCHES "CMake (Warning|Deprecation)")
    message(FATAL_ERROR "configuring the consumer (${how}) warned:\n${run_errors}")
  endif()
  run("ninja -t commands (${how})" ${NINJA} -C ${build} -t commands all)
  string(REGEX REPLACE "\n$" "" commands "${run_output}")
  string(REPLACE ";" "\\;" commands "${commands}")
  string(REPLACE "\n" ";" commands "${commands}")
  set(count 0)
  set(seen "")
  foreach(command IN LISTS commands)
    math(EXPR count "${count} + 1")
    string(REGEX MATCHALL "CMakeFiles/[A-Za-z0-9_.-]+\\.dir/" dirs "${command}")
    if(NOT dirs)
      message(FATAL_ERROR "the consumer's build (${how}) runs a command of no target of it:\n${command}")
    endif()
    foreach(dir IN LISTS dirs)
      string(REGEX REPLACE "^CMakeFiles/(.*)\\.dir/$" "\\1" target "${dir}")
      if(NOT target IN_LIST allowed_targets)
        message(FATAL_ERROR "the consumer's build (${how}) builds ${target}:\n${command}")
      endif()
      list(APPEND seen ${target})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES seen)
  list(SORT seen)
  set(expected ${allowed_targets})
  list(SORT expected)
  if(NOT seen STREQUAL expected)
    message(FATAL_ERROR "the consumer's build (${how}) builds ${seen}, not ${expected}")
  endif()
  file(GLOB_RECURSE install_scripts ${build}/vorn/cmake_install.cmake ${build}/_deps/vorn-build/cmake_install.cmake)
  foreach(script IN LISTS install_scripts)
    file(STRINGS ${script} installs REGEX "file\\(INSTALL")
    if(installs)
      message(FATAL_ERROR "vorn adds install rules to the consumer (${script}):\n${installs}")
    endif()
  endforeach()
  if(EXISTS ${build}/CPackConfig.cmake)
    message(FATAL_ERROR "vorn set up CPack in the consumer (${build}/CPackConfig.cmake)")
  endif()

  # The standard of each file: the consumer's own at its C++17, vorn's and what includes the engine at C++20.
  file(READ ${build}/compile_commands.json compile_commands)
  set(files legacy.cpp count.cpp command.cpp)
  set(standards 17 20 20)
  foreach(file standard IN ZIP_LISTS files standards)
    string(REGEX MATCH "\"command\": \"[^\"]*\"[^{}]*\"file\": \"[^\"]*/${file}\"" entry "${compile_commands}")
    if(NOT entry MATCHES "-std=(c|gnu)\\+\\+${standard}( |\")")
      message(FATAL_ERROR "the consumer (${how}) compiles ${file} not at C++${standard}:\n${entry}")
    endif()
  endforeach()
  set(command_count ${count} PARENT_SCOPE)
endfunction()

# add_subdirectory, with -fno-exceptions in the project's flags: configured, built, and its tools run.
configure_and_check(subdirectory -DVORN_HOW=subdirectory -DVORN_SOURCE=${SOURCE_DIR}
                    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} -fno-exceptions")
set(subdirectory_commands ${command_count})
run("build the consumer (subdirectory)" ${CMAKE_COMMAND} --build ${WORK_DIR}/subdirectory --parallel 3)
run("the consumer's count" ${WORK_DIR}/subdirectory/count --version)
if(NOT run_output MATCHES "^count [0-9]")
  message(FATAL_ERROR "the consumer's count --version printed '${run_output}'")
endif()
execute_process(COMMAND ${WORK_DIR}/subdirectory/fetch serve --bind 1.2.3 RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "^error: invalid value '1.2.3' for '--bind <ADDR>'")
  message(FATAL_ERROR "the consumer's fetch serve --bind 1.2.3 (built without exceptions): status ${status}, "
                      "stderr '${err}'")
endif()

# FetchContent from a local clone holding the sources as they are, committed there.
find_program(GIT NAMES git REQUIRED)
set(clone ${WORK_DIR}/vorn.git)
run("git ls-files" ${GIT} -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard)
string(REPLACE "\n" ";" source_files "${run_output}")
foreach(file IN LISTS source_files)
  if(file AND EXISTS ${SOURCE_DIR}/${file} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${file})
    get_filename_component(folder ${clone}/${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${folder})
  endif()
endforeach()
set(git_identity -c user.name=consumer-test -c user.email=consumer-test@example.org)
run("git init" ${GIT} init --quiet ${clone})
run("git add" ${GIT} -C ${clone} add --all)
run("git commit" ${GIT} -C ${clone} ${git_identity} commit --quiet --no-verify -m "the sources under test")
run("git rev-parse" ${GIT} -C ${clone} rev-parse HEAD)
string(STRIP "${run_output}" commit)
configure_and_check(fetch -DVORN_HOW=fetch -DVORN_SOURCE=${clone} -DVORN_GIT_TAG=${commit}
                    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
message(STATUS "build commands of the consumer's all: ${subdirectory_commands} (add_subdirectory), "
               "${command_count} (FetchContent)")
