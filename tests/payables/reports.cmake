# The supplier reports over a small agency.
add_executable(payables_report_tests
  ${CMAKE_CURRENT_LIST_DIR}/supplierreports_test.cpp
)
target_link_libraries(payables_report_tests PRIVATE vezna_payables vezna_test_support GTest::gtest_main)
gtest_discover_tests(payables_report_tests DISCOVERY_TIMEOUT 60)
