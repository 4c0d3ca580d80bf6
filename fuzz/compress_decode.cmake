# The compressed container read from outside bytes, and the round trip of
# the encoder. In libFuzzer builds the container's sources are compiled into
# the target too, so that the fuzzer sees their coverage.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(compress_decode SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_compress_decode.cpp LIBS ZeClassLib400U)
  if(ZE_FUZZ)
    file(GLOB compress_sources ${PROJECT_SOURCE_DIR}/Lib/classlib/src/compress_*.cpp)
    target_sources(compress_decode PRIVATE ${compress_sources})
  endif()
endif()
