# Runs the vorn front end once, its output into pipes, and checks its exit
# status and both output streams.
#   cmake -DVORN=<program> -DARGS="<words>" -DEXPECT_EXIT=<status>
#         -DSTDOUT=<expectation> -DSTDERR=<expectation> [-DSTDIN=<file>] -P run_vorn.cmake
# ARGS is split as a shell would split it. An expectation is one of
#   empty            nothing at all
#   file:<path>      exactly the bytes of that file
#   regex:<regex>    text that matches the regular expression
# Output into a pipe never carries an ANSI escape, whatever the expectation.
separate_arguments(words UNIX_COMMAND "${ARGS}")
# STDIN, when set, names the file the program reads as its standard input.
set(input "")
if(STDIN)
  set(input INPUT_FILE "${STDIN}")
endif()
execute_process(COMMAND "${VORN}" ${words} ${input} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)

set(report "vorn ${ARGS}\nexit status: ${status}\nstdout:\n${stdout}\nstderr:\n${stderr}")
if(NOT status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}\n${report}")
endif()

string(ASCII 27 escape)
foreach(stream stdout stderr)
  string(TOUPPER ${stream} name)
  set(expectation "${${name}}")
  set(text "${${stream}}")
  string(FIND "${text}" "${escape}" escape_at)
  if(NOT escape_at EQUAL -1)
    message(FATAL_ERROR "${stream} carries an ANSI escape at byte ${escape_at}\n${report}")
  endif()
  if(expectation STREQUAL "empty")
    if(NOT text STREQUAL "")
      message(FATAL_ERROR "${stream} should be empty\n${report}")
    endif()
  elseif(expectation MATCHES "^file:(.*)$")
    set(expected_file "${CMAKE_MATCH_1}")
    file(READ "${expected_file}" expected)
    if(NOT text STREQUAL expected)
      message(FATAL_ERROR "${stream} differs from ${expected_file}\n${report}")
    endif()
  elseif(expectation MATCHES "^regex:(.*)$")
    set(regex "${CMAKE_MATCH_1}")
    if(NOT text MATCHES "${regex}")
      message(FATAL_ERROR "${stream} does not match '${regex}'\n${report}")
    endif()
  else()
    message(FATAL_ERROR "no expectation for ${stream}: '${expectation}'")
  endif()
endforeach()
