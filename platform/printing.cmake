# The printer object, its page model and the common print-error handling: no Qt.
add_library(vezna_print_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printerrors.cpp
)
target_link_libraries(vezna_print_core PUBLIC vezna_platform_core)

# The Qt side: painting the page model through QPrinter, the print and font
# dialogs.
add_library(vezna_print_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qtprinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
)
target_link_libraries(vezna_print_qt PUBLIC vezna_print_core Qt6::Widgets Qt6::PrintSupport)
