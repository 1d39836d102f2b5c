# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE). For the .deb,
# each package's description is its own, first line the synopsis
# (cmake/packaging.cmake): without the project's summary, which CPack would
# otherwise put before it.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
