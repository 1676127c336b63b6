# The ledger's windows: accounts and journal entries, balance adjustment,
# bank reconciliation and the ledger report dialog.
add_library(vezna_ledger_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/acc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bln.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bnk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apr.cpp
)
target_link_libraries(vezna_ledger_windows PUBLIC vezna_ledger vezna_store_windows vezna_platform)
