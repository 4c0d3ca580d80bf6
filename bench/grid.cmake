# The grid: the first paint and a one-row scroll of a grid over 100,000
# rows beside the same over 10 rows.
if(TARGET ze_grid_host)
  ze_add_benchmark(bench_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp LIBS ze_grid_host ZeOslDisplay)
endif()
