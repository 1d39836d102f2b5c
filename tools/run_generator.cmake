# Runs a generator into a file:
#   cmake -DGENERATOR=<program> [-DFORMAT=<argument>] [-DDATE=<argument>] [-DENVIRONMENT=<NAME=value>]
#         [-DEMULATOR=<launcher>] -DOUTPUT=<file> -P this
# EMULATOR runs the generator when it was cross-compiled (Wine for Windows).
# The file is written whole or not at all, so a failed run leaves nothing that looks up to date.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
set(command ${EMULATOR} "${GENERATOR}")
if(DEFINED FORMAT)
  list(APPEND command "${FORMAT}")
endif()
if(DEFINED DATE)
  list(APPEND command "${DATE}")
endif()
if(DEFINED ENVIRONMENT)
  set(command "${CMAKE_COMMAND}" -E env "${ENVIRONMENT}" ${command})
endif()
execute_process(COMMAND ${command} OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${command} failed: ${status}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
