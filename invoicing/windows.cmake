# The main window and the passenger window stand on the window layer.
add_library(vezna_invoicing_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ivc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rfd.cpp
)
target_link_libraries(vezna_invoicing_windows PUBLIC vezna_invoicing vezna_store_windows vezna_platform)
