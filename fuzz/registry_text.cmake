# The registry file of the platform layer, read from arbitrary bytes; what
# is read must write out and read back unchanged.
if(TARGET ZeOslRegistry)
  ze_add_fuzzer(fuzz_registry_text SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_registry_text.cpp LIBS ZeOslRegistry)
endif()
