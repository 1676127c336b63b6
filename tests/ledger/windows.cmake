# The ledger's windows, driven offscreen.
add_executable(ledger_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acc_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bln_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bnk_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apr_window_test.cpp
)
target_link_libraries(ledger_window_tests PRIVATE vezna_ledger_windows vezna_test_support Qt6::Test GTest::gtest)
gtest_discover_tests(ledger_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
