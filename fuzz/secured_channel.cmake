# The secured channel's readers of outside bytes: block texts, the gate's
# handshake answer and PKCS#12 key files (platform layer), and the secured
# adapter's reply page scanner.
if(TARGET ZeOslActivex)
  foreach(target xgate_block_decipher xgate_handshake_answer xgate_pkcs12)
    ze_add_fuzzer(${target} SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp LIBS ZeOslActivex)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/channel/src)
  endforeach()
endif()
if(TARGET ze_xecureadp_core)
  ze_add_fuzzer(xecure_reply_scanner SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_xecure_reply_scanner.cpp
                LIBS ze_xecureadp_core)
endif()
