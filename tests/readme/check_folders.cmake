# The README's table of the engine's folders is the table
# tools/include_graph.py prints from its stack, byte for byte.
#   cmake -DSOURCE_DIR=<the sources> -DPYTHON=<python3> -P check_folders.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/include_graph.py --markdown
                RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "include_graph.py --markdown failed (${status}): ${err}")
endif()
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "${table}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md lacks the table of folders; paste the output of "
                      "'python3 tools/include_graph.py --markdown':\n${table}")
endif()
