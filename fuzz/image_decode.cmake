# Pictures of every kind the decompressor reads, under small limits.
if(TARGET ZeOslPicture)
  ze_add_fuzzer(image_decode SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_image_decode.cpp LIBS ZeOslPicture ZeOslGdi)
endif()
