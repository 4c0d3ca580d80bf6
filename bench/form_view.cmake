# A form of 200 common controls in the program's form window: bytes to
# first paint beside a repaint and the XML parse, repaints per second, and
# keystroke-to-paint in an edit with an OnChar handler.
if(TARGET ze_win32_container_testing AND TARGET ZeComCtlU)
  ze_add_benchmark(bench_form_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_form_view.cpp LIBS ze_win32_container_testing)
  target_compile_definitions(bench_form_view PRIVATE ZE_BENCH_PLUGIN_DIR="${ZE_OUTPUT_DIR}")
  add_dependencies(bench_form_view ZeComCtlU)
endif()
