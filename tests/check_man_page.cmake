# Fails when `groff -man -ww -z` has anything to say about PAGE.
cmake_minimum_required(VERSION 3.20)

if(NOT GROFF)
  message(FATAL_ERROR "groff not found: install groff-base (./tools/install-test-deps)")
endif()
execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE} (status ${result}):\n${output}")
endif()
