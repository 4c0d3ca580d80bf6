# Web addresses of arbitrary text: their one reading and their sites.
if(TARGET ZeOslNet)
  ze_add_fuzzer(fuzz_web_address SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_web_address.cpp LIBS ZeOslNet)
endif()
