# Employees, payroll defaults, pays and the pay list.
list(APPEND PAYROLL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/employees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/defaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paycalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paying.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paylist.cpp
)

# The payroll windows.
list(APPEND PAYROLL_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/prl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdt.cpp
)
