# CRC-32 of 1 MB, with zlib's crc32 on the same input when zlib is present.
if(TARGET ZeBaseLib400U)
  ze_add_benchmark(bench_crc32 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_crc32.cpp LIBS ZeBaseLib400U)
  find_package(ZLIB QUIET)
  if(ZLIB_FOUND)
    target_link_libraries(bench_crc32 PRIVATE ZLIB::ZLIB)
    target_compile_definitions(bench_crc32 PRIVATE ZE_BENCH_WITH_ZLIB=1)
  endif()
endif()
