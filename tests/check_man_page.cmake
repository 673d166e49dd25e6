# Fails when `groff -man -ww -z` has anything to say about PAGE, or when its
# title line does not name VERSION.
cmake_minimum_required(VERSION 3.20)

if(NOT GROFF)
  message(FATAL_ERROR "groff not found: install groff-base (./tools/install-test-deps)")
endif()
execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE} (status ${result}):\n${output}")
endif()

# The page names the version project() gives, as the program and the package do.
if(VERSION)
  file(STRINGS "${PAGE}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"Tulvar ${VERSION}\"")
    message(FATAL_ERROR "${PAGE}: the .TH line (${title}) does not name \"Tulvar ${VERSION}\"")
  endif()
endif()
