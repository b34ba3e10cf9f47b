# Fails when a source under FOLDER includes a header whose name matches FORBIDDEN (a
# regular expression), naming each such line: the layers the include folders cannot
# hold apart (the repository root reaches every layer from below) are held apart here.
#   cmake -DFOLDER=dir -DFORBIDDEN=regex [-DTOP_ONLY=ON] -P forbidden_includes.cmake
# TOP_ONLY looks at FOLDER's own files and not at its subfolders.
if(TOP_ONLY)
  file(GLOB sources ${FOLDER}/*.h ${FOLDER}/*.cpp)
else()
  file(GLOB_RECURSE sources ${FOLDER}/*.h ${FOLDER}/*.cpp)
endif()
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
