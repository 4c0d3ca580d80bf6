# Form documents from arbitrary bytes, built through the program's container
# with the test component library, started, closed and cleared.
if(TARGET ze_win32_container_testing)
  ze_add_fuzzer(form_document SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_form_document.cpp
                LIBS ze_win32_container_testing)
endif()
