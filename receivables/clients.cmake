# Clients and sales agents, cash receipts, commission income, agent
# commission statements and their payouts.
list(APPEND RECEIVABLES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clients.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/miscincome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commissions.cpp
)
list(APPEND RECEIVABLES_WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cms.cpp
)
