# The window layer: the Qt-free decisions in plain tables, the controls and
# the window base driven offscreen.
vezna_window_tests(platform_window_tests
  LINKS vezna_platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/keyfilter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/notices_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/helpfile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readymemory_test.cpp
)
target_compile_definitions(platform_window_tests PRIVATE
  VEZNA_HELP_SOURCE_DIR="${CMAKE_SOURCE_DIR}/platform/help")
