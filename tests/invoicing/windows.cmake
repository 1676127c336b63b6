# The invoice comments and refund windows, offscreen; the invoice, the
# refund check and the itinerary through the Qt backend into PDF, read back
# with pdftotext.
find_program(PDFTOTEXT pdftotext REQUIRED)
vezna_window_tests(invoicing_print_window_tests
  LINKS vezna_invoicing_windows vezna_ledger vezna_print_qt
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cmt_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rfd_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagefit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itineraryprint_pdf_test.cpp
)
target_compile_options(invoicing_print_window_tests PRIVATE -Wno-missing-field-initializers)
target_compile_definitions(invoicing_print_window_tests PRIVATE PDFTOTEXT="${PDFTOTEXT}")
