# Makes the screen pictures afresh in SCRATCH with TOOL and fails when they
# differ from the ones committed in COMMITTED.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${TOOL}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tulvar_screenshots failed: ${result}")
endif()

file(GLOB fresh RELATIVE "${SCRATCH}" "${SCRATCH}/*.svg")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.svg")
set(stale "")
foreach(name IN LISTS fresh)
  if(NOT EXISTS "${COMMITTED}/${name}")
    list(APPEND stale "${name} (missing)")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${COMMITTED}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT name IN_LIST fresh)
    list(APPEND stale "${name} (no longer made)")
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR "The screen pictures in docs/screens are out of date: ${stale}.\n"
                      "Run `make screenshots` and commit the result.")
endif()
