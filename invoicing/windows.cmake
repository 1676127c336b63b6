# The main window and the windows opened from it stand on the window layer;
# the main window's printer prints through the Qt backend.
add_library(vezna_invoicing_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ivc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rfd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/itr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detailreport.cpp
)
target_link_libraries(vezna_invoicing_windows PUBLIC vezna_invoicing vezna_ledger_windows
  $<TARGET_NAME_IF_EXISTS:vezna_receivables_windows> $<TARGET_NAME_IF_EXISTS:vezna_payables_windows>
  $<TARGET_NAME_IF_EXISTS:vezna_payroll_windows> vezna_store_windows
  vezna_platform vezna_print_qt)
