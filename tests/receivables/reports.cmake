# The client reports and the aging over small agencies.
add_executable(receivables_report_tests
  ${CMAKE_CURRENT_LIST_DIR}/clientreports_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aging_test.cpp
)
target_link_libraries(receivables_report_tests PRIVATE vezna_receivables vezna_test_support GTest::gtest_main)
gtest_discover_tests(receivables_report_tests DISCOVERY_TIMEOUT 60)

# The report dialog, offscreen.
add_executable(receivables_report_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dat_window_test.cpp
)
target_link_libraries(receivables_report_window_tests PRIVATE vezna_receivables_windows vezna_test_support
  Qt6::Test GTest::gtest)
gtest_discover_tests(receivables_report_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The report dialog opened from the main window.
add_executable(receivables_report_menu_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dat_main_test.cpp
)
target_link_libraries(receivables_report_menu_tests PRIVATE vezna_invoicing_windows vezna_test_support
  Qt6::Test GTest::gtest)
gtest_discover_tests(receivables_report_menu_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
