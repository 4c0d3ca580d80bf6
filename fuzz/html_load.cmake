# HTML documents read from bytes with META charset detection.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(html_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_html_load.cpp LIBS ZeClassLib400U)
endif()
