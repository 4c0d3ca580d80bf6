# The tree view: rebuilding at 10,000 and 100,000 rows, and selecting the
# last row.
if(TARGET ze_tree_host)
  ze_add_benchmark(bench_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tree.cpp LIBS ze_tree_host ZeOslDisplay)
endif()
