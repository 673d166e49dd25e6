# Fails unless PROGRAM carries, as windres reads them back, the version
# information (product, VERSION, description, copyright), the manifest (the
# supported Windows versions, no elevation, no code page of its own) and
# an icon of two sizes. Run with -DWINDRES=... -DPROGRAM=... -DVERSION=...
# -P check_resources.cmake.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE resources RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WINDRES} could not read the resources of ${PROGRAM}")
endif()
string(REPLACE "." "\\." version "${VERSION}")
foreach(wanted
    "VALUE \"ProductName\", \"Tulvar\""
    "VALUE \"ProductVersion\", \"${version}\""
    "VALUE \"FileVersion\", \"${version}\""
    "VALUE \"FileDescription\", \"Tulvar, [^\"]+\""
    "VALUE \"LegalCopyright\", \"Copyright \\(c\\) [0-9]+ [^\"]+\""
    "VALUE \"OriginalFilename\", \"tulvar\\.exe\""
    "RT_MANIFEST"
    "requestedExecutionLevel level=\"\"asInvoker\"\" uiAccess=\"\"false\"\""
    "supportedOS Id=\"\"\\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\\}\"\""
    "supportedOS Id=\"\"\\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\\}\"\""
    "RT_GROUP_ICON"
    # Each image's header: 40 bytes, its width, twice its height.
    "0x28L *, 0x10L *, 0x20L"
    "0x28L *, 0x20L *, 0x40L")
  if(NOT resources MATCHES "${wanted}")
    message(FATAL_ERROR "${PROGRAM} lacks ${wanted} in its resources:\n${resources}")
  endif()
endforeach()
if(resources MATCHES "<activeCodePage")
  message(FATAL_ERROR "${PROGRAM}'s manifest sets a code page of its own")
endif()
