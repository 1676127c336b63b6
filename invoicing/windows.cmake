# The invoice screen and the windows opened from it stand on the window layer;
# the main window's printer prints through the Qt backend.
add_library(vezna_invoicing_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ivc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ivclayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rfd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/itr.cpp
)
target_link_libraries(vezna_invoicing_windows PUBLIC vezna_invoicing vezna_store_windows vezna_platform vezna_print_qt)
