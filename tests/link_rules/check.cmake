# The link rules follow what the linker takes, not the platform's name:
#   cmake -DSOURCE_DIR=<vorn sources> -DWORK_DIR=<scratch> -DCXX_COMPILER=... [-DCXX_FLAGS=...]
#         [-DEXE_LINKER_FLAGS=...] -P check.cmake
# Once as this machine links, and once with a shared library among every
# program's inputs, so that no fully static program can be made: the program
# must then link its C++ runtime statically instead, and still link.

file(REMOVE_RECURSE ${WORK_DIR})

# Configures and builds the probe with `linker_flags`; sets `options` to the
# link options it was given.
function(probe name linker_flags)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/link_rules -B ${WORK_DIR}/${name} -DVORN_SOURCE_DIR=${SOURCE_DIR}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${linker_flags}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the probe (${name}) failed:\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/${name} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the probe (${name}) did not link:\n${out}\n${err}")
  endif()
  file(READ ${WORK_DIR}/${name}/link_options.txt link_options)
  set(options "${link_options}" PARENT_SCOPE)
endfunction()

probe(as_here "${EXE_LINKER_FLAGS}")
if(NOT options STREQUAL "-Wl,--gc-sections;-static")
  message(FATAL_ERROR "linked as this machine links: '${options}', not '-Wl,--gc-sections;-static'")
endif()

# Asked with the build's flags: with -m32 the compiler's libm is another file.
separate_arguments(build_flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
execute_process(COMMAND ${CXX_COMPILER} ${build_flags} -print-file-name=libm.so.6 OUTPUT_VARIABLE shared
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${shared}" OR NOT EXISTS "${shared}")
  message(FATAL_ERROR "${CXX_COMPILER} finds no libm.so.6 ('${shared}')")
endif()
probe(no_static "${EXE_LINKER_FLAGS} ${shared}")
if(NOT options STREQUAL "-Wl,--gc-sections;-static-libstdc++;-static-libgcc")
  message(FATAL_ERROR "linked where no static program can be made: '${options}', "
                      "not '-Wl,--gc-sections;-static-libstdc++;-static-libgcc'")
endif()
