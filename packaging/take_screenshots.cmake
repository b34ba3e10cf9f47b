# Takes the game's screenshots with the headless driver: run as
#   cmake -DDRIVER=... -DBUILD=... -DKEYS=... -DOUT=... -P take_screenshots.cmake
# in a scratch folder holding copies of the build's pictures and sounds, so that no
# score file or recording of the build folder is touched. The run is stopped by the
# clock (status 3) right after the last picture.
set(run ${OUT}/run)
file(REMOVE_RECURSE ${run})
file(MAKE_DIRECTORY ${run})
file(COPY ${BUILD}/image ${BUILD}/audio DESTINATION ${run})
execute_process(
  COMMAND ${DRIVER} --seed 1 --keys ${KEYS} --until 6001
          --shot 900:${OUT}/menu.png --shot 6000:${OUT}/play.png
  WORKING_DIRECTORY ${run}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${run})
if(NOT status EQUAL 3 OR NOT EXISTS ${OUT}/menu.png OR NOT EXISTS ${OUT}/play.png)
  message(FATAL_ERROR "the screenshots were not taken (status ${status}): ${errors}")
endif()
