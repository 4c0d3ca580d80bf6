# The compressed container beside zlib on the same dataset-like megabyte;
# zlib is linked into this benchmark only.
if(TARGET ZeClassLib400U)
  find_package(ZLIB REQUIRED)
  ze_add_benchmark(bench_compress SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_compress.cpp LIBS ZeClassLib400U ZLIB::ZLIB)
  # The input rows are made by a header shared with the encoder's reference test.
  target_include_directories(bench_compress PRIVATE ${PROJECT_SOURCE_DIR}/Lib/classlib/tests/io)
endif()
