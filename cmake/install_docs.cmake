# The licence and the changelog. On Windows (the .zip) as they are in the
# sources. Elsewhere in the form a Debian package carries, in the doc folder
# of each package the .deb is split into (cmake/packaging.cmake), since each
# must have its own: share/doc/<package>/copyright (the machine-readable
# form, the licence's text in it) and changelog.gz (this version's items of
# CHANGELOG.md as dpkg-parsechangelog reads them, compressed with gzip -9n so
# that the same sources give the same bytes).
# The packages' maintainer, as a .deb's Maintainer field and its changelog name
# them: whoever builds the packages for others sets their own.
set(VORN_PACKAGE_MAINTAINER "vorn maintainers <maintainers@vorn.example.org>" CACHE STRING
    "Maintainer of the .deb packages, as 'Name <address>'")
set(VORN_MAINTAINER ${VORN_PACKAGE_MAINTAINER})
set(VORN_PROGRAM_PACKAGE vorn)
set(VORN_DEVELOPMENT_PACKAGE libvorn-dev)

if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  return()
endif()

find_program(VORN_GZIP gzip REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/debian/debian_changelog.cmake)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE)

# The licence text as a copyright file's License field holds it: every line
# indented one blank, an empty line written as " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(REMOVE_AT license_lines 0)  # "MIT License": the field's first line names it
set(VORN_LICENSE_TEXT "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND VORN_LICENSE_TEXT " ${line}\n")
endforeach()
string(STRIP "${VORN_LICENSE_TEXT}" VORN_LICENSE_TEXT)
string(PREPEND VORN_LICENSE_TEXT " ")
string(TIMESTAMP VORN_COPYRIGHT_YEAR "%Y" UTC)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(doc_dir ${PROJECT_BINARY_DIR}/package-docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${doc_dir}/copyright @ONLY)
set(changelog_outputs "")
foreach(component IN ITEMS PROGRAM DEVELOPMENT)
  set(package ${VORN_${component}_PACKAGE})
  string(TOLOWER ${component} component_name)
  vorn_debian_changelog(OUTPUT ${doc_dir}/${package}/changelog SOURCE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                        PACKAGE ${package} VERSION ${PROJECT_VERSION} MAINTAINER ${VORN_MAINTAINER}
                        DATE ${changelog_date})
  add_custom_command(OUTPUT ${doc_dir}/${package}/changelog.gz
    COMMAND ${VORN_GZIP} -9nkf ${doc_dir}/${package}/changelog
    DEPENDS ${doc_dir}/${package}/changelog
    VERBATIM)
  list(APPEND changelog_outputs ${doc_dir}/${package}/changelog.gz)
  install(FILES ${doc_dir}/copyright ${doc_dir}/${package}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component_name})
endforeach()
add_custom_target(vorn_package_docs ALL DEPENDS ${changelog_outputs})
