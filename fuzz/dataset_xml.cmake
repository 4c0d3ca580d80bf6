# Datasets read from arbitrary bytes in the XML form.
ze_add_fuzzer(dataset_xml SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_dataset_xml.cpp LIBS ZeClassLib400U)
