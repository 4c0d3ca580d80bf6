# The formatter fed an arbitrary format with a fixed argument list.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_format SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_format.cpp LIBS ZeBaseLib400U)
endif()
