# Log text read into records by the four line layouts.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(log_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_log_load.cpp LIBS ZeClassLib400U)
endif()
