# Compact date and lunar calendar functions on arbitrary text.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_date SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_date.cpp LIBS ZeBaseLib400U)
endif()
