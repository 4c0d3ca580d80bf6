# Forms of 10 to 100,000 test components built from bytes to the running
# state through the program's container and closed, beside the XML parse
# of the same bytes.
if(TARGET ze_win32_container_testing)
  ze_add_benchmark(bench_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_form.cpp LIBS ze_win32_container_testing)
endif()
