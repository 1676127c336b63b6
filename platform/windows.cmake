# The window layer. Its Qt-free part (the key filter, the common warnings and
# hint lookup, the help file format, Windows-1252) is a library of its own so
# that procedures and plain tests can use it without Qt.
add_library(vezna_platform_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyfilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readymemory.cpp
)
target_link_libraries(vezna_platform_logic PUBLIC vezna_platform_core)

add_library(vezna_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qtmessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media.cpp
)
target_link_libraries(vezna_platform PUBLIC vezna_platform_core vezna_platform_logic Qt6::Widgets Qt6::PrintSupport)
target_link_libraries(vezna_platform PUBLIC vezna_print_qt)
set_target_properties(vezna_platform PROPERTIES AUTOMOC OFF)

# The help file goes beside the program.
set(VEZNA_HELP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/help/mobex.HLP)
configure_file(${VEZNA_HELP_SOURCE} ${CMAKE_BINARY_DIR}/app/mobex.HLP COPYONLY)
install(FILES ${VEZNA_HELP_SOURCE} DESTINATION bin)
