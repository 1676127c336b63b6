# Small-balance clearing, the ticket settlement and the commission breakdown:
# the procedures, and the windows driven offscreen.
add_executable(settlement_tests
  ${CMAKE_CURRENT_LIST_DIR}/smallbalances_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settlement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/breakdown_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ticketcolumns_test.cpp
)
target_link_libraries(settlement_tests PRIVATE vezna_payables vezna_test_support GTest::gtest_main)
gtest_discover_tests(settlement_tests DISCOVERY_TIMEOUT 60)

vezna_window_tests(settlement_window_tests
  LINKS vezna_payables_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settlement_windows_test.cpp
)

# Invoices posted through the invoice posting, then settled.
add_executable(settlement_property_tests ${CMAKE_CURRENT_LIST_DIR}/settlement_property_test.cpp)
target_link_libraries(settlement_property_tests PRIVATE vezna_payables vezna_invoicing vezna_test_support
  GTest::gtest_main)
gtest_discover_tests(settlement_property_tests DISCOVERY_TIMEOUT 60)
