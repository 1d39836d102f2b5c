# The man page a program serves (<TOOL>_MAN=1): mandoc's lint finds nothing in
# the roff, and man(1) renders it as the golden file says.
#   cmake -DPROGRAM=<program> -DVARIABLE=<TOOL>_MAN -DROFF=<file to write> -DGOLDEN=<rendered page>
#         [-DEMULATOR=<launcher>] -P check_man_page.cmake
# The page is dated by SOURCE_DATE_EPOCH (0: 1970-01-01), so the golden never goes stale.
find_program(MANDOC mandoc REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${VARIABLE}=1 SOURCE_DATE_EPOCH=0 ${EMULATOR} ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_FILE ${ROFF} ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "${VARIABLE}=1 ${PROGRAM}: exit status ${status}\n${errors}")
endif()

# Every level of mandoc's messages, style included: none at all.
execute_process(COMMAND ${MANDOC} -T lint -W style ${ROFF} RESULT_VARIABLE status OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
if(NOT status EQUAL 0 OR NOT lint STREQUAL "")
  message(FATAL_ERROR "mandoc -T lint (${status}):\n${lint}")
endif()

find_program(MAN man REQUIRED)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 ${MAN} --warnings -l ${ROFF}
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l (${status}):\n${warnings}")
endif()
file(READ ${GOLDEN} expected)
if(NOT page STREQUAL expected)
  file(WRITE ${ROFF}.txt "${page}")
  message(FATAL_ERROR "the rendered page differs from ${GOLDEN}: see ${ROFF}.txt\n${page}")
endif()
