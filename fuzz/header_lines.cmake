# Header lines a form hands to the browser: checked, split and checked again.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(fuzz_header_lines SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_header_lines.cpp LIBS ZePlatformLib400U)
endif()
