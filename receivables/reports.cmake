# The client reports with the invoice aging.
list(APPEND RECEIVABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clientreports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aging.cpp
)
