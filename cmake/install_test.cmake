# Installs the build into a fresh prefix and plays a level with the installed game from a
# folder outside the source tree: the install carries everything the game needs.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P install_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(installed bin/ricochet share/ricochet/Data/LevelDataA.txt share/ricochet/Fonts/LeagueSpartan-OFL.txt
        share/applications/ricochet.desktop share/icons/hicolor/256x256/apps/ricochet.png)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/ricochet" play --headless --mode classic --level 1 --do "shoot 0 6"
                        --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"outcome\": *\"win\"")
  message(FATAL_ERROR "the installed game did not win CLASSIC 1 (exit ${status}):\n${out}\n${err}")
endif()
message(STATUS "installed game won CLASSIC 1")
file(REMOVE_RECURSE "${WORK_DIR}")
