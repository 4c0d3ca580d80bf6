# Whole XML messages read from arbitrary bytes.
ze_add_fuzzer(stream_xml SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_stream_xml.cpp LIBS ZeClassLib400U)
