# The program's scan of the addresses a page names (the check of a
# renderer's wishes): the 200 KB page of bench_html_view and a page of links.
if(TARGET ZeOslHtml)
  ze_add_benchmark(bench_html_named_addresses SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_named_addresses.cpp
                   LIBS ZeOslHtml)
  target_include_directories(bench_html_named_addresses PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/html/src)
endif()
