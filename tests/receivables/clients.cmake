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
add_executable(clients_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clientwindows_test.cpp
)
target_link_libraries(clients_window_tests PRIVATE vezna_receivables_windows vezna_test_support Qt6::Test GTest::gtest)
gtest_discover_tests(clients_window_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Opened from the main window's menu.
add_executable(clients_menu_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clientmenu_test.cpp
)
target_link_libraries(clients_menu_tests PRIVATE vezna_invoicing_windows vezna_test_support Qt6::Test GTest::gtest)
gtest_discover_tests(clients_menu_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Every refusal of those windows, met from the main window: nothing written.
add_executable(clients_refusal_tests
  ${CMAKE_CURRENT_LIST_DIR}/../platform/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusals_test.cpp
)
target_link_libraries(clients_refusal_tests PRIVATE vezna_invoicing_windows vezna_test_support Qt6::Test GTest::gtest)
gtest_discover_tests(clients_refusal_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
