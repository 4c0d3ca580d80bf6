# A cache hit of a form in real mode beside reading and inflating the same
# body with zlib; zlib is linked into this benchmark only.
if(TARGET ZePlatformLib400U)
  find_package(ZLIB REQUIRED)
  ze_add_benchmark(bench_cache SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_cache.cpp LIBS ZePlatformLib400U ZLIB::ZLIB)
endif()
