# Item controls: the combo and the list box over a 1,000-row inner dataset
# (load, reload on a cell change, opening the list) and scrolling a
# 10,000-item list box (repaints per second).
if(TARGET ze_comctl_core)
  ze_add_benchmark(bench_item_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_item_controls.cpp
                   LIBS ze_comctl_core ze_platform_testing ZeOslDisplay)
endif()
