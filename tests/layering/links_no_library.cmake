# Fails when the executable WITHOUT holds a symbol matching PATTERN (a regular
# expression over its strings: mangled names, debug names), or when the executable
# WITH holds none, which would show that the pattern no longer finds the library.
#   cmake -DWITHOUT=file -DWITH=file -DPATTERN=regex -P links_no_library.cmake
file(STRINGS ${WITH} found REGEX "${PATTERN}" LIMIT_COUNT 1)
if(NOT found)
  message(FATAL_ERROR "${WITH} holds nothing matching ${PATTERN}: the probe finds nothing to look for")
endif()
file(STRINGS ${WITHOUT} found REGEX "${PATTERN}" LIMIT_COUNT 3)
if(found)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "${WITHOUT} links what it must not:\n  ${found}")
endif()
