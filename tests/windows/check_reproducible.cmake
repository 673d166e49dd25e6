# Builds the Windows edition again from the same sources in a folder of its
# own (FOLDER, made afresh) and fails unless tulvar.exe and the zip are the
# same, byte for byte, as the build's own (BUILD). Run with
# -DSOURCE=... -DBUILD=... -DFOLDER=... -DZIP=name.zip -P check_reproducible.cmake.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${FOLDER})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${FOLDER} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/mingw-w64-x86_64.cmake -DTULVAR_TESTS=OFF
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring ${FOLDER} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FOLDER} --target tulvar_zip -j 2 OUTPUT_QUIET
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "building ${FOLDER} failed")
endif()
foreach(file tulvar.exe ${ZIP})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILD}/${file} ${FOLDER}/${file}
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${file} differs between ${BUILD} and ${FOLDER}: the build is not reproducible")
  endif()
  message(STATUS "${file}: the same bytes")
endforeach()
file(REMOVE_RECURSE ${FOLDER})
