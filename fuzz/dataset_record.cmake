# Dataset records read from arbitrary bytes.
ze_add_fuzzer(dataset_record SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_dataset_record.cpp LIBS ZeClassLib400U)
