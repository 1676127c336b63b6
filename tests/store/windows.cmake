# The data store's windows, driven offscreen.
vezna_window_tests(store_window_tests
  LINKS vezna_store_windows
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dsp_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clnd_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idn_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stp_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accesscode_test.cpp
)
