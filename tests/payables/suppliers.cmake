# Suppliers, payables and their checks, the register and the remittances:
# the procedures against the bytes of the data files, and the windows
# driven offscreen.
add_executable(payables_tests
  ${CMAKE_CURRENT_LIST_DIR}/suppliers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payable_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remittance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unchanged_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payables_property_test.cpp
)
target_link_libraries(payables_tests PRIVATE vezna_payables vezna_test_support GTest::gtest_main)
gtest_discover_tests(payables_tests DISCOVERY_TIMEOUT 60)
