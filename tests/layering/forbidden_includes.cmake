# Fails when a source under FOLDER includes a header whose name matches FORBIDDEN (a
# regular expression), naming each such line: the layers the include folders cannot
# hold apart (the repository root reaches every layer from below) are held apart here.
#   cmake -DFOLDER=dir -DFORBIDDEN=regex -P forbidden_includes.cmake
file(GLOB_RECURSE sources ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](${FORBIDDEN})")
      string(APPEND found "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that cross the layers:${found}")
endif()
