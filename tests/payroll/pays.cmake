# The payroll's procedures: pay figures, employees, defaults, pays and the
# pay list.
add_executable(payroll_tests
  ${CMAKE_CURRENT_LIST_DIR}/paycalc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paying_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/employees_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paylist_test.cpp
)
target_link_libraries(payroll_tests PRIVATE vezna_payroll vezna_test_support GTest::gtest_main)
gtest_discover_tests(payroll_tests DISCOVERY_TIMEOUT 60)

# The payroll windows, driven offscreen.
vezna_window_tests(payroll_window_tests
  LINKS vezna_payroll_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windows_test.cpp
)
