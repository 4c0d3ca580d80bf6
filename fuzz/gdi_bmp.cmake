# The bitmap file and packed DIB reader of the drawing library. In libFuzzer
# builds (with the sanitizers, whose runtime carries the coverage hooks) the
# library itself is instrumented, so the fuzzer sees its coverage.
if(TARGET ZeOslGdi)
  ze_add_fuzzer(gdi_bmp SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_gdi_bmp.cpp LIBS ZeOslGdi)
  if(ZE_FUZZ AND ZE_SANITIZE)
    target_compile_options(ZeOslGdi PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endif()
