# The data store's windows, driven offscreen.
add_executable(store_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dsp_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clnd_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/idn_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stp_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accesscode_test.cpp
)
target_link_libraries(store_window_tests PRIVATE vezna_store_windows vezna_test_support Qt6::Test GTest::gtest)
gtest_discover_tests(store_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
