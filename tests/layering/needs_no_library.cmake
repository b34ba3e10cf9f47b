# Fails when PROGRAM names a library matching PATTERN among those the loader brings at
# its start (the NEEDED entries of its dynamic section), or when it names none at all,
# which would show that the probe reads nothing.
#   cmake -DPROGRAM=file -DPATTERN=regex -P needs_no_library.cmake
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} names no library to load: the probe finds nothing to look at")
endif()
foreach(entry IN LISTS needed)
  if(entry MATCHES "${PATTERN}")
    message(FATAL_ERROR "${PROGRAM} has the loader bring what it must not at start-up:\n  ${entry}")
  endif()
endforeach()
