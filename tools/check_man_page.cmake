# Renders the man page with man(1) and checks what a reader would see.
#   cmake -DMAN_PAGE=<vorn.1> -DVERSION=<version> -DDATE=<date> -P check_man_page.cmake
find_program(MAN man REQUIRED)
find_program(GROFF groff REQUIRED)

# groff's strictest warnings, on the page as written: nothing at all.
execute_process(COMMAND ${GROFF} -ww -z -man ${MAN_PAGE} RESULT_VARIABLE status ERROR_VARIABLE groff_warnings)
if(NOT status EQUAL 0 OR NOT groff_warnings STREQUAL "")
  message(FATAL_ERROR "groff -ww -z -man (${status}):\n${groff_warnings}")
endif()
# mandoc's lint, every level of its messages (style included): nothing at all.
find_program(MANDOC mandoc REQUIRED)
execute_process(COMMAND ${MANDOC} -T lint -W style ${MAN_PAGE} RESULT_VARIABLE status OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
if(NOT status EQUAL 0 OR NOT lint STREQUAL "")
  message(FATAL_ERROR "mandoc -T lint (${status}):\n${lint}")
endif()
# Only ASCII in the file: every other character is a roff escape.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C grep -n -P "[^\\x00-\\x7F]" ${MAN_PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE non_ascii)
if(status EQUAL 0)
  message(FATAL_ERROR "the roff holds bytes beyond ASCII:\n${non_ascii}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 ${MAN} --warnings -l ${MAN_PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "man -l failed (${status}): ${warnings}")
endif()
# groff's warnings: a stray request or a bad escape in the generated roff.
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l warned:\n${warnings}")
endif()

set(failures "")
foreach(expected IN ITEMS
    # Headings, in order, and the NAME line.
    "\nNAME\n       vorn - Vidadiv vorn messaging for Claude Code\n\nSYNOPSIS\n"
    "\nDESCRIPTION\n" "\nCOMMANDS\n" "\nOPTIONS\n" "\nVERSION\n       ${VERSION}\n"
    # The date in the footer.
    "${DATE}"
    # Exit statuses, the environment and examples.
    "\nEXIT STATUS\n       0      A command line that parses"
    "\n       2      A usage error" "\n       74     The output could not be written"
    "\nENVIRONMENT\n       NO_COLOR\n              When set and not empty, no styles are used"
    "\n       CLICOLOR_FORCE\n" "\n       COLUMNS\n" "\n       TERM   When dumb, no styles are used.\n"
    "\n       VORN_OUTPUT\n              json: print the record as one JSON document"
    "\n       VORN_DESCRIBE\n              json: print the grammar of vorn" "\n       VORN_CALL\n              json: read a tool call"
    "\nEXAMPLES\n       vorn setup doyle\n              Register the perch doyle, listening.\n"
    # Non-ASCII punctuation as roff renders it.
    "<SRC>  Source agent ID — must have an existing context file"
    # Subcommands at both levels, with their about text.
    "\n       poll   Poll for incoming messages\n"
    "\n       new-alarm\n              Schedule a one-shot timed reminder."
    "\n              live start\n                     Start a live agent\n"
    "\n              live pick-spec\n"
    "\n       help   Print this message or the help of the given subcommand(s)\n"
    # Options of a subcommand, spelt as they are typed, with their help.
    "\n   vorn new-alarm\n       vorn new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> [MESSAGE]...\n"
    "\n       --message-file MESSAGE_FILE\n              Optional path to a file"
    "\n       -m, --message MESSAGE\n              Optional final commune message bundled with signoff\n"
    "\n       --timeout TIMEOUT\n              TCP accept timeout in milliseconds (default: 500)\n"
    "\n       -V, --version\n              Print version\n"
    # How to load the completion vorn serves.
    "\nCOMPLETION\n       vorn completes its own command line in bash, zsh and fish."
    "\n              eval \"$(VORN_COMPLETE=bash vorn)\"\n")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "missing: ${expected}\n")
  endif()
endforeach()

# Hidden subcommands and aliases are not shown (an alias may be named in prose, not as an entry).
foreach(hidden IN ITEMS _psyche-wrapper _echo-commune hook-check version-remind)
  string(FIND "${page}" "${hidden}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "hidden subcommand shown: ${hidden}\n")
  endif()
endforeach()
foreach(word IN ITEMS stash reply deliver ask)
  if(page MATCHES "\n +(live )?${word}( |\n)" OR page MATCHES "\n   vorn ${word}\n")
    string(APPEND failures "hidden subcommand or alias shown as an entry: ${word}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}\nthe page as rendered:\n${page}")
endif()
