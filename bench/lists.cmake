# Appending to object lists (strings) and raw lists (ints), beside
# std::vector, at growing lengths.
if(TARGET ZeBaseLib400U)
  ze_add_benchmark(bench_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_lists.cpp LIBS ZeBaseLib400U)
endif()
