# The report dialog and the client reports with the invoice aging.
list(APPEND RECEIVABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clientreports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aging.cpp
)
list(APPEND RECEIVABLES_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dat.cpp
)
# The dialog also starts the supplier reports.
list(APPEND RECEIVABLES_WINDOW_LINKS vezna_payables)
