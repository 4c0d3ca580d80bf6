# The string-list tokenizer (both widths) on arbitrary text and flags.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_tokenizer SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_tokenizer.cpp LIBS ZeBaseLib400U)
endif()
