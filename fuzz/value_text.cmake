# Currency decimal text and compact date text read from arbitrary units.
ze_add_fuzzer(value_text SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_value_text.cpp LIBS ZeClassLib400U)
