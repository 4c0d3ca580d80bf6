# Dataset Sort at three sizes (10k, 100k, 1M rows), to read its growth off.
if(TARGET ZeClassLib400U)
  ze_add_benchmark(bench_sort SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sort.cpp LIBS ZeClassLib400U)
endif()
