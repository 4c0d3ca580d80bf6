# Base64 decoding of arbitrary text into a byte buffer, and re-encoding.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_base64 SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_base64.cpp LIBS ZeBaseLib400U)
endif()
