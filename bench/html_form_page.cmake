# A page of 1 000 form fields: layout and first paint, and a keystroke to
# its paint.
if(TARGET ZeOslHtml)
  ze_add_benchmark(bench_html_form_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_html_form_page.cpp
                   LIBS ZeOslHtml ZeOslGdi ZeOslUi litehtml)
endif()
