# Drawing throughput on a handheld-sized surface: fills, short text labels
# and blits.
if(TARGET ZeOslGdi)
  ze_add_benchmark(bench_gdi SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gdi.cpp LIBS ZeOslGdi)
endif()
