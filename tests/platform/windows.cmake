# The window layer: the Qt-free decisions in plain tables, the controls and
# the window base driven offscreen.
add_executable(platform_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyfilter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notices_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpfile_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readymemory_test.cpp
)
target_link_libraries(platform_window_tests PRIVATE vezna_platform vezna_test_support Qt6::Test GTest::gtest)
target_compile_definitions(platform_window_tests PRIVATE
  VEZNA_HELP_SOURCE_DIR="${CMAKE_SOURCE_DIR}/platform/help")
gtest_discover_tests(platform_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
