# The renderer's replies as the program reads them (see renderer_protocol_internal.h).
if(TARGET ZeOslHtml)
  ze_add_fuzzer(renderer_reply SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_renderer_reply.cpp LIBS ZeOslHtml)
  target_include_directories(renderer_reply PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/html/src)
endif()
