# Form documents from arbitrary bytes, built through the program's container
# with the test component library, started, closed and cleared.
if(TARGET ze_win32_container AND TARGET component_fx_plugin)
  ze_add_fuzzer(form_document SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_form_document.cpp
                LIBS ze_win32_container ZeOslDisplay)
  target_compile_definitions(form_document PRIVATE ZE_COMPONENT_FIXTURE_DIR="${CMAKE_BINARY_DIR}/component-fixtures")
  add_dependencies(form_document component_fx_plugin)
endif()
