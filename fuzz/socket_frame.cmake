# Socket frames read from a real loopback peer. In libFuzzer builds the
# socket sources are compiled into the target too, so that the fuzzer sees
# their coverage.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(socket_frame SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_socket_frame.cpp LIBS ZeClassLib400U)
  if(ZE_FUZZ)
    # Only the TCP side: a class with a virtual table may not be defined twice.
    set(socket_sources support tcp stream frame)
    list(TRANSFORM socket_sources REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/Lib/classlib/src/socket_\\1.cpp")
    target_sources(socket_frame PRIVATE ${socket_sources})
  endif()
endif()
