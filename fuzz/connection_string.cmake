# The "key=value;" connection string of the data objects, from arbitrary
# UTF-16 text.
if(TARGET ZeOslData)
  ze_add_fuzzer(fuzz_connection_string SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_connection_string.cpp LIBS ZeOslData)
endif()
