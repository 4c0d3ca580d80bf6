# The HTTP client library's readers: status lines, reply heads with their
# cookies, chunk-size lines, URLs with queries, received request heads with
# form data, a whole exchange against a loopback peer, and the gateway
# relay's framing over a connection that stays open.
if(TARGET ZeHttpNoSSLLib400U)
  foreach(target http_status_line http_response_head http_chunk_size http_url http_request_head http_exchange
                 http_gateway_relay)
    ze_add_fuzzer(fuzz_${target} SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp LIBS ZeHttpNoSSLLib400U)
  endforeach()
  # The two that talk to a peer share it.
  foreach(target http_exchange http_gateway_relay)
    target_sources(fuzz_${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loopback_peer.cpp)
  endforeach()
endif()
