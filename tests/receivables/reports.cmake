# The client reports and the aging over small agencies.
add_executable(receivables_report_tests
  ${CMAKE_CURRENT_LIST_DIR}/clientreports_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aging_test.cpp
)
target_link_libraries(receivables_report_tests PRIVATE vezna_receivables vezna_test_support GTest::gtest_main)
gtest_discover_tests(receivables_report_tests DISCOVERY_TIMEOUT 60)
