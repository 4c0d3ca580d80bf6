# A secured request's round trip beside a plain one over loopback, the
# handshake apart, against an in-process peer thread.
if(TARGET ZeOslActivex)
  find_package(OpenSSL 3 REQUIRED)
  ze_add_benchmark(bench_secured_roundtrip SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_secured_roundtrip.cpp
                   LIBS ZeOslActivex OpenSSL::Crypto)
  target_include_directories(bench_secured_roundtrip PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/channel/src)
endif()
