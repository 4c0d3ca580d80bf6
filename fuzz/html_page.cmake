# Pages of any bytes through the HTML view: layout, painting and link look-up.
if(TARGET ZeOslHtml)
  ze_add_fuzzer(html_page SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_html_page.cpp LIBS ZeOslHtml ZeOslGdi
                DICT ${CMAKE_CURRENT_LIST_DIR}/html_page.dict)
endif()
