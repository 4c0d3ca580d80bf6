# A div reloading its sub-form from a file beside the form view opening the
# same form.
if(TARGET ze_win32_container_testing AND TARGET ze_tabdiv_core)
  ze_add_benchmark(bench_tabdiv SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tabdiv.cpp
                   LIBS ze_win32_container_testing ze_tabdiv_core)
endif()
