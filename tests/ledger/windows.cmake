# The ledger's windows, driven offscreen.
vezna_window_tests(ledger_window_tests
  LINKS vezna_ledger_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/acc_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bln_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bnk_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apr_window_test.cpp
)
