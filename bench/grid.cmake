# The grid: full repaints, page steps and one-cell repaints of 20 x 10
# shown cells over 10,000 and 100,000 rows, plain and with "expr:" cells,
# beside the same texts and lines drawn straight.
if(TARGET ze_grid_host)
  ze_add_benchmark(bench_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp LIBS ze_grid_host ZeOslDisplay)
endif()
