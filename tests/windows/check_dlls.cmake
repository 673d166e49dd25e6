# Fails unless PROGRAM imports only DLLs that come with every Windows 10:
# no C++ runtime, no threads library, nothing from the compiler. Run with
# -DOBJDUMP=... -DPROGRAM=... -P check_dlls.cmake.
cmake_minimum_required(VERSION 3.20)

set(system_dlls kernel32.dll msvcrt.dll winmm.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which Windows does not have")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
