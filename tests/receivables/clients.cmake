# Clients and agents, receipts, commission income, commission statements.
add_executable(clients_tests
  ${CMAKE_CURRENT_LIST_DIR}/clients_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/miscincome_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commissions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clientproperty_test.cpp
)
target_link_libraries(clients_tests PRIVATE vezna_receivables vezna_test_support GTest::gtest_main)
gtest_discover_tests(clients_tests DISCOVERY_TIMEOUT 60)

# Their windows, driven offscreen.
vezna_window_tests(clients_window_tests
  LINKS vezna_receivables_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/clientwindows_test.cpp
)
