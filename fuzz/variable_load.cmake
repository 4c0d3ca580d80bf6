# Variable lists read in their three forms: binary, name=value text and XML.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(variable_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_variable_load.cpp LIBS ZeClassLib400U)
endif()
