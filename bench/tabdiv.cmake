# A div reloading its sub-form from a file beside the form view opening the
# same form; tabs of 2, 8 and 32 pages beside one form of their components;
# a tab switch beside a page repaint. tabdiv_callgrind.sh gives the
# instruction counts of these comparisons.
if(TARGET ze_win32_container_testing AND TARGET ze_tabdiv_core)
  ze_add_benchmark(bench_tabdiv SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tabdiv.cpp
                   LIBS ze_win32_container_testing ze_tabdiv_core)
endif()
