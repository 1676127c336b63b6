# Clients and agents, receipts, commission income, commission statements.
add_executable(receivables_tests
  ${CMAKE_CURRENT_LIST_DIR}/clients_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/miscincome_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commissions_test.cpp
)
target_link_libraries(receivables_tests PRIVATE vezna_receivables vezna_test_support GTest::gtest_main)
gtest_discover_tests(receivables_tests DISCOVERY_TIMEOUT 60)
