# The application definition, read from outside bytes.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(app_definition SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_app_definition.cpp LIBS ZePlatformLib400U)
endif()
