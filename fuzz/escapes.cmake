# The string decoders: XML references, URL escapes and unquoting.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_escapes SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_escapes.cpp LIBS ZeBaseLib400U)
endif()
