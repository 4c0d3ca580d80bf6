# Components: creating the test component plug-in's components from
# attributes and destroying them, and property access by name through the
# dispatch tables beside a plain hash-map lookup of the same names.
if(TARGET component_fx_plugin)
  ze_add_benchmark(bench_component SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_component.cpp
                   LIBS ZePlatformLib400U ze_platform_testing ZeOslDisplay)
  target_compile_definitions(bench_component PRIVATE ZE_COMPONENT_FIXTURE_DIR="${CMAKE_BINARY_DIR}/component-fixtures")
  add_dependencies(bench_component component_fx_plugin)
endif()
