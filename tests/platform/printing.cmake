# The printer object and the print-error handling.
add_executable(printing_tests
  ${CMAKE_CURRENT_LIST_DIR}/printer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printerrors_test.cpp
)
target_link_libraries(printing_tests PRIVATE vezna_print_core GTest::gtest_main)
gtest_discover_tests(printing_tests DISCOVERY_TIMEOUT 60)

# The Qt backend: a document through QPrinter to a PDF, read back with
# pdftotext; the print and font dialogs offscreen.
find_program(PDFTOTEXT pdftotext REQUIRED)
add_executable(qtprinter_tests
  ${CMAKE_CURRENT_LIST_DIR}/qtprinter_test.cpp
)
target_link_libraries(qtprinter_tests PRIVATE vezna_print_qt vezna_test_support GTest::gtest Qt6::Widgets)
target_compile_definitions(qtprinter_tests PRIVATE PDFTOTEXT="${PDFTOTEXT}")
gtest_discover_tests(qtprinter_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
