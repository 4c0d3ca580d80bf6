# Transactions through the "loop" adapter's echo service (XML and binary
# bodies) beside the dataset's own binary save and load, and the fan-out
# of bindings to 10 and 100 test components.
if(TARGET ze_win32_container_testing AND TARGET adapter_loop_plugin)
  ze_add_benchmark(bench_transaction SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_transaction.cpp
                   LIBS ze_win32_container_testing ze_platform_testing)
  target_compile_definitions(bench_transaction PRIVATE ZE_ADAPTER_FIXTURE_DIR="${CMAKE_BINARY_DIR}/component-fixtures")
  add_dependencies(bench_transaction adapter_loop_plugin)
endif()
