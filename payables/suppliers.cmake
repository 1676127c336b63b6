# Suppliers, payables and their checks, the payables register, and the sales
# tax and payroll remittances.
list(APPEND PAYABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suppliers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remittance.cpp
)
list(APPEND PAYABLES_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ptr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chq.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pmt.cpp
)
