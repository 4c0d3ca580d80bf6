# Font description texts from arbitrary UTF-16 units.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(fuzz_font_text SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_font_text.cpp LIBS ZePlatformLib400U)
endif()
