# Chart contents and a dataset from arbitrary bytes, read and filled into
# the real chart control on a form of the program's container.
if(TARGET ze_win32_container_testing AND TARGET ze_chart_core)
  ze_add_fuzzer(chart_contents SOURCE ${CMAKE_CURRENT_LIST_DIR}/chart_contents.cpp
                LIBS ze_win32_container_testing ze_chart_core)
endif()
