# Typing into a text area of the common controls plug-in that holds 1,000
# lines: keystroke to paint, with the 50th and 99th percentiles.
if(TARGET ZeComCtlU)
  ze_add_benchmark(bench_text_area SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_text_area.cpp
                   LIBS ZePlatformLib400U ze_platform_testing ZeOslDisplay)
  target_compile_definitions(bench_text_area PRIVATE ZE_COMCTL_PLUGIN_DIR="${ZE_OUTPUT_DIR}")
  add_dependencies(bench_text_area ZeComCtlU)
endif()
