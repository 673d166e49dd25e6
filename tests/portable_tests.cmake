# The tests that need nothing of POSIX or libvterm, and the support they
# share: the Unix build runs them (tests/CMakeLists.txt), and the Windows
# build cross-builds them and runs them under Wine (tests/windows).
set(tests_folder ${CMAKE_CURRENT_LIST_DIR})

include(${tests_folder}/test_console.cmake)

add_library(tulvar_test_support STATIC
  ${tests_folder}/support/screen_helpers.cpp
)
target_link_libraries(tulvar_test_support PUBLIC tulvar_test_console GTest::gtest)

# Unit and screen tests: the program's code on the tests' console.
set(tulvar_portable_tests
  app/options_test.cpp
  catalogue/catalogue_browser_test.cpp
  console/pc_console_test.cpp
  console/pause_timer_test.cpp
  console/type_ahead_test.cpp
  core/cp437_test.cpp
  core/list_selection_test.cpp
  core/random_test.cpp
  core/screen_buffer_test.cpp
  core/text_rows_test.cpp
  core/utf8_test.cpp
  flow/menu_dispatch_test.cpp
  flow/program_test.cpp
  furniture/furniture_test.cpp
  keyboard/pc_keyboard_test.cpp
  scan/find_report_test.cpp
  scan/scan_run_test.cpp
  screens/authors_info_test.cpp
  screens/configuration_test.cpp
  screens/intro_test.cpp
  screens/main_menu_test.cpp
  screens/special_options_test.cpp
  specimens/specimens_test.cpp
  terminal/frame_diff_test.cpp
  terminal/frame_output_test.cpp
  terminal/glyphs_test.cpp
  terminal/key_decoder_test.cpp
  terminal/palette_test.cpp
)
list(TRANSFORM tulvar_portable_tests PREPEND ${tests_folder}/)
