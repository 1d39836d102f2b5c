# Runs a generator into a file:
#   cmake -DGENERATOR=<program> [-DFORMAT=<argument>] [-DDATE=<argument>] [-DENVIRONMENT=<NAME=value>]
#         -DOUTPUT=<file> -P this
# The file is written whole or not at all, so a failed run leaves nothing that looks up to date.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
set(command "${GENERATOR}")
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
