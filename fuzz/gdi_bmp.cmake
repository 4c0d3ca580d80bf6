# The bitmap file and packed DIB reader of the drawing library.
if(TARGET ZeOslGdi)
  ze_add_fuzzer(gdi_bmp SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_gdi_bmp.cpp LIBS ZeOslGdi)
endif()
