# The kernel's route tables as the dial-up layer reads them to find the
# host's connected interfaces, from arbitrary bytes.
if(TARGET ZeOslDialup)
  ze_add_fuzzer(fuzz_host_routes SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_host_routes.cpp LIBS ZeOslDialup)
endif()
