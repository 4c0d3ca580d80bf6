# Code-page conversion of arbitrary bytes and UTF-16 units, both directions.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_codepage SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_codepage.cpp LIBS ZeBaseLib400U)
endif()
