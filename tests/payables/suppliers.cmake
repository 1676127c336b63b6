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

add_executable(payables_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payables_window_test.cpp
)
# Opened from the main window, as the agent opens them.
target_link_libraries(payables_window_tests PRIVATE vezna_payables_windows vezna_invoicing_windows vezna_test_support
  Qt6::Test GTest::gtest)
gtest_discover_tests(payables_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
