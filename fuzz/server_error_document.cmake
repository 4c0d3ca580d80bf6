# The document a server sends instead of a reply, read from outside bytes.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(server_error_document SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_server_error_document.cpp
                LIBS ZePlatformLib400U)
endif()
