# Dataset component contents from arbitrary bytes: the Contents text, the
# XML text of LoadXML, and the contents written back as text.
ze_add_fuzzer(dataset_contents SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_dataset_contents.cpp LIBS ZePlatformLib400U)
