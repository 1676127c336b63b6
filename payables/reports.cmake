# The supplier reports.
list(APPEND PAYABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/supplierreports.cpp
)
