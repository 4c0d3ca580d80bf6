# HTTP transfers of the client library beside libcurl, both against one
# in-process loopback server; libcurl is linked into this benchmark only.
find_package(CURL QUIET)
if(TARGET ZeHttpNoSSLLib400U AND CURL_FOUND)
  ze_add_benchmark(bench_http SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_http.cpp LIBS ZeHttpNoSSLLib400U CURL::libcurl)
endif()
