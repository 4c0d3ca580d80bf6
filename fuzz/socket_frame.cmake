# Socket frames read from a real loopback peer.
if(TARGET ZeClassLib400U)
  ze_add_fuzzer(socket_frame SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_socket_frame.cpp LIBS ZeClassLib400U)
endif()
