# The stored text form of a result read back into messages.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(result_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_result_load.cpp LIBS ZeClassLib400U)
endif()
