# Installs the build into a scratch prefix and checks that everything lands where desktops and
# the program look: the program, its launcher entry, its icon and the assets, which the installed
# program then finds by itself.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(file bin/tarvolin share/applications/tarvolin.desktop share/icons/hicolor/scalable/apps/tarvolin.svg
             share/tarvolin/assets/fonts/arial.ttf)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/bin/tarvolin" --headless --run-for 0.1 --dump-state -
                RESULT_VARIABLE status OUTPUT_VARIABLE state ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${status}): ${errors}")
endif()
if(errors MATCHES "no asset folder found" OR NOT state MATCHES "\"scene\":\"PrivacyPolicy\"")
  message(FATAL_ERROR "the installed program did not find its assets: ${errors}${state}")
endif()
