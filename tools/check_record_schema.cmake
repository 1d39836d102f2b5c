# Fails when schemas/record.schema.json differs from what vorn-gen writes now.
#   cmake -DGENERATOR=<vorn-gen> -DCOMMITTED=<record.schema.json> [-DEMULATOR=<launcher>] -P check_record_schema.cmake
execute_process(COMMAND ${EMULATOR} ${GENERATOR} record-schema RESULT_VARIABLE status OUTPUT_VARIABLE generated)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vorn-gen record-schema failed (${status})")
endif()
file(READ ${COMMITTED} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${COMMITTED} is out of date: regenerate it with "
                      "`vorn-gen record-schema > schemas/record.schema.json` and review the diff")
endif()
