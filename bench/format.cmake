# The text formatter beside the C library's snprintf.
if(TARGET ZeBaseLib400U)
  ze_add_benchmark(bench_format SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_format.cpp LIBS ZeBaseLib400U)
endif()
