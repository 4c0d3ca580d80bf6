# The database worker's readers of outside text: service ids of requests
# and include entries, service definitions (with their includes), and
# CallService's argument texts.
if(TARGET QrexWorker400U)
  ze_add_fuzzer(fuzz_service_id SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_service_id.cpp LIBS QrexWorker400U)
  ze_add_fuzzer(fuzz_service_definition SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_service_definition.cpp
                LIBS QrexWorker400U)
  ze_add_fuzzer(fuzz_callservice_args SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_callservice_args.cpp LIBS QrexWorker400U)
endif()
