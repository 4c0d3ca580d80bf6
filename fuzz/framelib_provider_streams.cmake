# A provider's variables and datasets read from a transaction buffer at an
# offset, and written back in place.
if(TARGET ZeFrameLib400U)
  ze_add_fuzzer(fuzz_provider_streams SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_provider_streams.cpp LIBS ZeFrameLib400U)
endif()
