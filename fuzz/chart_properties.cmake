# The chart's own properties written from outside texts, sent to the chart
# control and read back.
if(TARGET ze_chart_core)
  ze_add_fuzzer(chart_properties SOURCE ${CMAKE_CURRENT_LIST_DIR}/chart_properties.cpp LIBS ze_chart_core)
endif()
