# Values read from arbitrary bytes, then converted, compared and combined.
ze_add_fuzzer(variant_load SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_variant_load.cpp LIBS ZeClassLib400U)
