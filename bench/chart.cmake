# The chart control drawing large series beside a bare Cairo polyline of the
# same points.
if(TARGET ZeOslActivex)
  ze_add_benchmark(bench_chart SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_chart.cpp LIBS ZeOslActivex ZeOslGdi)
endif()
