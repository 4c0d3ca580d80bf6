# The compressed container read from outside bytes, and the round trip of
# the encoder.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(compress_decode SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_compress_decode.cpp LIBS ZeClassLib400U)
endif()
