# Hosts of web addresses of arbitrary text, and references resolved against
# a page.
if(TARGET ZeOslNet)
  ze_add_fuzzer(fuzz_web_host SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_web_host.cpp LIBS ZeOslNet)
endif()
