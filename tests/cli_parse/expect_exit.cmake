# Runs PROGRAM with the ;-separated ARGS and checks that it exits with
# EXPECT_EXIT and, if EXPECT_STDERR is set, that its stderr matches that regex.
#   cmake -DPROGRAM=... -DARGS=... -DEXPECT_EXIT=101 [-DEXPECT_STDERR=...] [-DEMULATOR=...] -P expect_exit.cmake
# EMULATOR runs the program when it was cross-compiled (Wine for Windows).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${exit_code}, expected ${EXPECT_EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()
