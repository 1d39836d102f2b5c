# How programs link on each platform. The flags are the linker's, and a
# linker takes only its own: each is checked here, never assumed from the
# system's name.
#   VORN_DROP_UNUSED_SECTIONS  the option that drops sections nothing refers
#                              to (GNU ld, gold, lld: --gc-sections; Apple's
#                              ld: -dead_strip), or empty
#   vorn_link_program(TARGET)  links TARGET as VORN_PROGRAM_LINK asks, as far
#                              as the linker can
#   vorn_split_sections(TARGET) compiles a library so that those links drop
#                              what a program does not call of it
include(CheckLinkerFlag)

if(APPLE)
  check_linker_flag(CXX -Wl,-dead_strip VORN_LINKER_DEAD_STRIP)
  set(VORN_DROP_UNUSED_SECTIONS $<$<BOOL:${VORN_LINKER_DEAD_STRIP}>:-Wl,-dead_strip>)
else()
  check_linker_flag(CXX -Wl,--gc-sections VORN_LINKER_GC_SECTIONS)
  set(VORN_DROP_UNUSED_SECTIONS $<$<BOOL:${VORN_LINKER_GC_SECTIONS}>:-Wl,--gc-sections>)
endif()

# A fully static program: Apple platforms have no static C library, so there
# it is not even tried.
if(NOT APPLE)
  check_linker_flag(CXX -static VORN_LINKER_STATIC)
endif()
check_linker_flag(CXX "-static-libstdc++" VORN_LINKER_STATIC_LIBSTDCXX)
check_linker_flag(CXX "-static-libgcc" VORN_LINKER_STATIC_LIBGCC)

function(vorn_link_program target)
  if(NOT VORN_PROGRAM_LINK MATCHES "^(static|static-runtime|dynamic)$")
    message(FATAL_ERROR "VORN_PROGRAM_LINK must be static, static-runtime or dynamic, not '${VORN_PROGRAM_LINK}'")
  endif()
  if(VORN_SANITIZE)  # the sanitizer runtimes are shared libraries
    return()
  endif()
  target_link_options(${target} PRIVATE ${VORN_DROP_UNUSED_SECTIONS})
  set(link ${VORN_PROGRAM_LINK})
  if(link STREQUAL "static" AND NOT VORN_LINKER_STATIC)
    message(STATUS "${target}: the linker makes no fully static program here; linking the C++ runtime statically")
    set(link static-runtime)
  endif()
  if(link STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
  elseif(link STREQUAL "static-runtime")
    target_link_options(${target} PRIVATE $<$<BOOL:${VORN_LINKER_STATIC_LIBSTDCXX}>:-static-libstdc++>
                                          $<$<BOOL:${VORN_LINKER_STATIC_LIBGCC}>:-static-libgcc>)
  endif()
endfunction()

# Each function and object in a section of its own, so that a program linked
# with VORN_DROP_UNUSED_SECTIONS keeps only what it calls of a library, not
# every object file it touches. Where the compiler takes the flags.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag("-ffunction-sections -fdata-sections" VORN_COMPILER_SPLITS_SECTIONS)
function(vorn_split_sections target)
  if(VORN_COMPILER_SPLITS_SECTIONS)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()
