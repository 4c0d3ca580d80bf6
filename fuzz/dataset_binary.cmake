# Datasets read from arbitrary bytes in the binary form.
ze_add_fuzzer(dataset_binary SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_dataset_binary.cpp LIBS ZeClassLib400U)
