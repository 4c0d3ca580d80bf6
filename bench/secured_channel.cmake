# The secured channel's blocks of 2 KB and 1 MB, sealed and opened, beside a
# bare EVP AES-256-GCM loop over the same bytes.
if(TARGET ZeOslActivex)
  find_package(OpenSSL 3 REQUIRED)
  ze_add_benchmark(bench_secured_channel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_secured_channel.cpp
                   LIBS ZeOslActivex OpenSSL::Crypto)
  target_include_directories(bench_secured_channel PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/channel/src)
endif()
