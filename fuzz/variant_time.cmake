# Date texts, DATE values and Julian day numbers of the data objects, from
# arbitrary bytes.
if(TARGET ZeOslData)
  ze_add_fuzzer(fuzz_variant_time SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_variant_time.cpp LIBS ZeOslData)
endif()
