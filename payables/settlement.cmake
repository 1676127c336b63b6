# Small-balance clearing, the airline ticket settlement and the commission
# breakdown by supplier class.
list(APPEND PAYABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/smallbalances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settlement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/breakdown.cpp
)
list(APPEND PAYABLES_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dbs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/com.cpp
)
