# The container encoder checked byte for byte against the reference encoder
# kept beside its test.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(compress_encode SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_compress_encode.cpp LIBS ZeClassLib400U)
  target_include_directories(compress_encode PRIVATE ${PROJECT_SOURCE_DIR}/Lib/classlib/src
                                                     ${PROJECT_SOURCE_DIR}/Lib/classlib/tests/io)
endif()
