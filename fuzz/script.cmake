# The script scanner and parser on arbitrary text.
if(TARGET ZeScriptLib400U)
  ze_add_fuzzer(fuzz_script SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_script.cpp LIBS ZeScriptLibInternals)
endif()
