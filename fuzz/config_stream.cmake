# Configurations read from their binary stream form.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(config_stream SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_config_stream.cpp LIBS ZeClassLib400U)
endif()
