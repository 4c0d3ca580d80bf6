# Null-terminated text helpers and the string editing built on them, over
# arbitrary text: bracket and quote matching, trimming, packing, searching
# and replacing.
if(TARGET ZeBaseLib400U)
  ze_add_fuzzer(fuzz_text_helpers SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_text_helpers.cpp LIBS ZeBaseLib400U)
endif()
