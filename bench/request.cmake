# Requests through the engine with the "loop" test adapter and the
# program's request pump: the hand-off of a threaded request, and a form
# cache hit through delivery beside reading and inflating the same body
# with zlib; zlib is linked for the comparison only.
if(TARGET ze_win32_container_testing AND TARGET adapter_loop_plugin)
  find_package(ZLIB REQUIRED)
  ze_add_benchmark(bench_request SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_request.cpp LIBS ze_win32_container_testing
                   ze_platform_testing ZLIB::ZLIB)
  target_compile_definitions(bench_request PRIVATE ZE_ADAPTER_FIXTURE_DIR="${CMAKE_BINARY_DIR}/component-fixtures")
  add_dependencies(bench_request adapter_loop_plugin)
endif()
