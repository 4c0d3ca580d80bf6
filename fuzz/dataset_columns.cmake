# Column lists read from arbitrary bytes.
ze_add_fuzzer(dataset_columns SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_dataset_columns.cpp LIBS ZeClassLib400U)
