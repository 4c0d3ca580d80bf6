# The chart control drawing large series beside a bare Cairo polyline of the
# same points, and the chart component filling the control from a dataset.
if(TARGET ZeOslActivex AND TARGET ze_chart_core)
  ze_add_benchmark(bench_chart SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_chart.cpp LIBS ZeOslActivex ZeOslGdi
                   ze_chart_core)
  # The chart's line thinning, which the Cairo yardstick shares.
  target_include_directories(bench_chart PRIVATE ${PROJECT_SOURCE_DIR}/osl/activex/chart/src)
endif()
