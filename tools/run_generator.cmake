# Runs the generator for one format into a file: cmake -DGENERATOR=... -DFORMAT=... -DOUTPUT=... -P this.
# The file is written whole or not at all, so a failed run leaves nothing that looks up to date.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(COMMAND "${GENERATOR}" "${FORMAT}" OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${GENERATOR} ${FORMAT} failed: ${status}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
