# Real-mode cache files read from outside bytes, and replies through the
# writer's header and container and back.
if(TARGET ZePlatformLib400U)
  ze_add_fuzzer(cache_file SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_cache_file.cpp LIBS ZePlatformLib400U)
endif()
