# A script loop moving a dataset's row under a bound grid and edit, beside
# the same loop with nothing bound, in steady state and as the first call
# in a fresh process. For instruction counts, run a steady-state case under
# valgrind --tool=callgrind and divide Ze_ExprDataset::SetRowPosition's
# inclusive count by its calls.
if(TARGET ze_win32_container_testing AND TARGET ZeComCtlU AND TARGET ZeGridU)
  ze_add_benchmark(bench_row_moves SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_row_moves.cpp LIBS ze_win32_container_testing)
  target_compile_definitions(bench_row_moves PRIVATE ZE_BENCH_PLUGIN_DIR="${ZE_OUTPUT_DIR}")
  add_dependencies(bench_row_moves ZeComCtlU ZeGridU)
endif()
