# The data store's windows: display, calculator, calendar, About.
add_library(vezna_store_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dsp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Calc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/idn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accesscode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sav.cpp
)
target_link_libraries(vezna_store_windows PUBLIC vezna_store vezna_platform)
# The access code is kept as an Argon2id hash.
target_link_libraries(vezna_store_windows PUBLIC PkgConfig::SODIUM)
# The About box opens the program's README, beside the program or here.
target_compile_definitions(vezna_store_windows PRIVATE VEZNA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
