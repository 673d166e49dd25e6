# The tests' console: the program's console on the tests' platform, and the
# reading of its screen, with no GoogleTest in it, so the fuzzers and the
# tools can run the flow on it too. Included by the tests' build
# (portable_tests.cmake) and the fuzzers' (fuzz/CMakeLists.txt).
set(test_support_folder ${CMAKE_CURRENT_LIST_DIR}/support)
add_library(tulvar_test_console STATIC
  ${test_support_folder}/expected_screen.cpp
  ${test_support_folder}/menu_highlight.cpp
  ${test_support_folder}/screen_text.cpp
  ${test_support_folder}/test_console.cpp
  ${test_support_folder}/test_platform.cpp
)
target_include_directories(tulvar_test_console PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tulvar_test_console PUBLIC tulvar_console)
