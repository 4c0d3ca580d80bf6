# The addresses a page or a style sheet names, as the program reads them to
# check a renderer's wishes, and each resolved against the page.
if(TARGET ZeOslHtml)
  ze_add_fuzzer(page_references SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_page_references.cpp LIBS ZeOslHtml
                DICT ${CMAKE_CURRENT_LIST_DIR}/page_references.dict)
  target_include_directories(page_references PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/html/src)
endif()
