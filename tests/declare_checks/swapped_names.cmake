# An option's id and value name given in the wrong order do not compile; the
# right order does, so the failure is the one the check makes.
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<the sources> -DOUT=<object> -P swapped_names.cmake
cmake_minimum_required(VERSION 3.25)
set(compile ${CXX} -std=c++20 -I${SOURCE_DIR}/src -c ${SOURCE_DIR}/tests/declare_checks/swapped_names.cpp -o ${OUT})
execute_process(COMMAND ${compile} RESULT_VARIABLE right ERROR_VARIABLE right_errors)
if(NOT right EQUAL 0)
  message(FATAL_ERROR "the declaration in the right order does not compile:\n${right_errors}")
endif()
execute_process(COMMAND ${compile} -DSWAPPED RESULT_VARIABLE swapped ERROR_VARIABLE swapped_errors)
if(swapped EQUAL 0)
  message(FATAL_ERROR "Arg::option(\"N\", \"jobs\") compiled")
endif()
string(FIND "${swapped_errors}" "a_value_name_is_written_in_capitals" said)
if(said EQUAL -1)
  message(FATAL_ERROR "the swapped declaration failed for another reason:\n${swapped_errors}")
endif()
