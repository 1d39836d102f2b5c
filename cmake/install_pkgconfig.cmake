# pkg-config files, one a library: vorn-cli-engine (the engine alone) and
# vorn-cli (vorn's command line, which requires the engine). They name the
# prefix from their own folder, so a tree unpacked elsewhere (from the
# .tar.gz, or a .deb into a scratch root) is found where it lies.
set(VORN_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${VORN_PKGCONFIG_DIR})
  set(VORN_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH pc_to_prefix /root/${VORN_PKGCONFIG_DIR} /root)
  string(REGEX REPLACE "/$" "" pc_to_prefix ${pc_to_prefix})
  set(VORN_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
foreach(kind IN ITEMS INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${kind}})
    set(VORN_PC_${kind} ${CMAKE_INSTALL_${kind}})
  else()
    set(VORN_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
# The link drops what a tool does not call of the library (its objects are
# split per function): the flag this linker takes, as cmake/link_rules.cmake found.
set(VORN_PC_LINK_FLAGS "")
if(VORN_LINKER_DEAD_STRIP)
  set(VORN_PC_LINK_FLAGS -Wl,-dead_strip)
elseif(VORN_LINKER_GC_SECTIONS)
  set(VORN_PC_LINK_FLAGS -Wl,--gc-sections)
endif()
foreach(package IN ITEMS vorn-cli-engine vorn-cli)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pkgconfig/${package}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${package}.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${package}.pc DESTINATION ${VORN_PKGCONFIG_DIR}
          COMPONENT development)
endforeach()
