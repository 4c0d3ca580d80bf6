# Whole binary messages read from arbitrary bytes.
ze_add_fuzzer(stream_binary SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_stream_binary.cpp LIBS ZeClassLib400U)
