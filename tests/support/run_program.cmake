# Runs a program once, its output into pipes, and checks its exit status and
# both output streams.
#   cmake -DPROGRAM=<program> -DARGS="<words>" [-DENV=<NAME=value>...] [-DSTDIN=<file>]
#         -DEXPECT_EXIT=<status> -DSTDOUT=<expectation> -DSTDERR=<expectation> [-DEMULATOR=<launcher>]
#         -P run_program.cmake
# EMULATOR runs the program when it was cross-compiled (Wine for Windows).
# ARGS is split as a shell would split it; ENV is a list of variables set for
# the program, and STDIN a file it reads as its standard input. The variables
# that change what the programs print (the JSON forms, completion, styles and
# width) are cleared first, so that a developer's own settings change no test.
# An
# expectation is one of
#   empty            nothing at all
#   file:<path>      exactly the bytes of that file
#   regex:<regex>    text that matches the regular expression
# Output into a pipe never carries an ANSI escape, whatever the expectation.
separate_arguments(words UNIX_COMMAND "${ARGS}")
set(cleared)
foreach(name VORN_OUTPUT VORN_DESCRIBE VORN_CALL VORN_COMPLETE VORN_MCP CRATE_COMPLETE CRATE_OUTPUT CRATE_DESCRIBE
             CRATE_CALL CRATE_MCP TOY_TOOL_COMPLETE TOY_TOOL_OUTPUT TOY_TOOL_DESCRIBE TOY_TOOL_CALL TOY_TOOL_MCP
             FETCH_COMPLETE FETCH_OUTPUT FETCH_DESCRIBE FETCH_CALL FETCH_MCP FETCH_RETRIES VORN_MAN CRATE_MAN FETCH_CONFIG
             TOY_TOOL_MAN FETCH_MAN COUNT_COMPLETE COUNT_OUTPUT COUNT_MAN GREET_COMPLETE GREET_OUTPUT GREET_MAN
             NO_COLOR CLICOLOR CLICOLOR_FORCE COLUMNS)
  list(APPEND cleared --unset=${name})
endforeach()
# A tool's config files in the user's folder are none of the tests' business.
set(command ${CMAKE_COMMAND} -E env ${cleared} XDG_CONFIG_HOME=${CMAKE_CURRENT_LIST_DIR}/no-config-home ${ENV} ${EMULATOR}
            "${PROGRAM}" ${words})
set(input)
if(STDIN)
  set(input INPUT_FILE ${STDIN})
endif()
execute_process(COMMAND ${command} ${input} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)

set(report "${ENV} ${PROGRAM} ${ARGS}\nexit status: ${status}\nstdout:\n${stdout}\nstderr:\n${stderr}")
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
